// The setup window through the real widgets, as a bookkeeper uses it: opened from the main
// menu on the sample company, a simplified rate added to the rate table, a new account
// registered on tab "期首残高設定", and the journal-entry window opened afterwards offering it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "qt_test_support.h"
#include "sample_menu.h"
#include "setup/form31.h"

namespace zorv::qt {
namespace {

using qt_test::FindLines;

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// Clicks the centre of the page's tab on the tab bar, so the page changes as it does for a user's
// click, then processes events so the window has handled the change before the caller types into
// the new page.
void ClickTab(QTabWidget* tabs, int page) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    QApplication::processEvents();
}

// Scrolls the first line that contains `text` into view before clicking it, because the line's
// visual rectangle is a point inside the viewport only while the line is shown; the test stops
// here when no line matches.
void ClickLine(QListView* list, const QString& text) {
    auto found = FindLines(list, text, Qt::MatchContains);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list->scrollTo(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    QApplication::processEvents();
}

TEST(Form31RoadTest, ARateAndAnAccountEnteredInSetupReachTheJournalWindow) {
    SampleMenu app("form31_road");
    const std::string& file = app.file;
    ScriptedHost& host = app.host;
    WindowManager& windows = app.windows;
    qt_test::TestFrontEnd& frontEnd = app.frontEnd;
    QtWindow* menuWidget = app.Open();
    ASSERT_NE(menuWidget, nullptr);
    Click(Child<QPushButton>(menuWidget, "Command2(4)"));  // 導入初期設定
    // The menu button opens the setup window through the window manager; when it is not found, the
    // host's last message is printed, since a refusal to open would be recorded there.
    auto* form31 = windows.Find<Form31>("Form31");
    ASSERT_NE(form31, nullptr) << host.LastMessage();
    QtWindow* setup = frontEnd.widgetFor(*form31);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
    // The setup window is made the active one before any keys are sent, so that the typing below
    // goes to its widgets.
    setup->activateWindow();
    QApplication::setActiveWindow(setup);
    auto* tabs = Child<QTabWidget>(setup, "SSTab1");
    Click(Child<QPushButton>(setup, "Command5(0)"));  // 編集
    // The caption turns to 編集解除 once edit mode is on, and the boxes below take typing only in that
    // mode.
    EXPECT_EQ(Child<QPushButton>(setup, "Command5(0)")->text(), QString::fromUtf8("編集解除"));

    // Tab "消費税設定": the simplified rate of 10% from October 2019 is 8%.
    ClickTab(tabs, Form31::kTaxPage);
    // Text12(3) belongs to the fourth rate row, the 2019-10-01 row of the four stored rates.
    TypeInto(Child<QLineEdit>(setup, "Text12(3)"), QStringLiteral("8"));
    Click(Child<QPushButton>(setup, "Command4(3)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    {
        auto db = Database::Open(file);
        // The count stays at 4: the update changes the existing row instead of adding one.
        EXPECT_EQ(db->QueryValue(R"(SELECT count(*) FROM "T_消費税率")").Int64(), 4);
        EXPECT_EQ(db->QueryValue(R"(SELECT "簡易税率" FROM "T_消費税率" WHERE "日付" = '2019-10-01')").Text(),
                  "8");
    }
    // A date after 2019-10-01, here 2025-09-12, now finds the simplified rate of 8 just stored.
    EXPECT_EQ(form31->LookupTaxRate({2025, 9, 12}, true, true), 8);
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("form31_road_tax.png")));

    // Tab "期首残高設定": 研修費 registered on the model of 消耗品費, with an opening budget.
    ClickTab(tabs, Form31::kAccountsPage);
    auto* master = Child<QListView>(setup, "List2");
    // The line of 716 消耗品費 fills the boxes and serves as the model; its code and name are then
    // overwritten with 736 and 研修費, with an opening amount of 0.
    ClickLine(master, QString::fromUtf8("716 消耗品費"));
    EXPECT_EQ(Child<QLineEdit>(setup, "Text5(0)")->text(), QStringLiteral("716"));
    TypeInto(Child<QLineEdit>(setup, "Text5(0)"), QStringLiteral("736"));
    TypeInto(Child<QLineEdit>(setup, "Text5(1)"), QString::fromUtf8("研修費"));
    TypeInto(Child<QLineEdit>(setup, "Text5(2)"), QStringLiteral("0"));
    // Yes is queued before the click because 登録 first asks the confirmation that is checked on the
    // next line.
    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(setup, "Command2(0)"));  // 登録
    EXPECT_EQ(host.LastMessage(), "指定した勘定科目を登録します　よろしいですか？");
    EXPECT_FALSE(FindLines(master, QString::fromUtf8("研修費"), Qt::MatchContains).isEmpty());
    EXPECT_FALSE(FindLines(Child<QListView>(setup, "List3"), QString::fromUtf8("研修費"), Qt::MatchContains)
                     .isEmpty());
    EXPECT_EQ(Child<QLineEdit>(setup, "Text5(1)")->text(),
              QString::fromUtf8("消耗品費"));  // the same line again
    {
        auto db = Database::Open(file);
        // Account 736 takes its 小分類 of 販売管理費 from the model account 716.
        EXPECT_EQ(
            db->QueryValue(R"(SELECT "小分類" FROM "T_勘定科目" WHERE "勘定科目コード" = '736')").Text(),
            "販売管理費");
        EXPECT_EQ(db->QueryValue(R"(SELECT "勘定科目名2" FROM "T_勘定科目2" WHERE "勘定科目コード2" = '736')")
                      .Text(),
                  "研修費");
    }
    ClickLine(master, QString::fromUtf8("研修費"));
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("form31_road_chart.png")));
    // Edit mode is turned off before closing because it is shared by all windows; otherwise it
    // would still be on when the journal window opens, and the 編集 click there would switch it off.
    Click(Child<QPushButton>(setup, "Command5(0)"));  // 編集解除: the edit mode is one for all windows
    Click(Child<QPushButton>(setup, "Command5(1)"));  // 終了
    windows.Collect();

    // The journal-entry window, opened afterwards, offers the new account.
    Click(Child<QPushButton>(menuWidget, "Command2(1)"));  // 仕訳入力
    auto* form9 = windows.Find<Form9>("Form9");
    ASSERT_NE(form9, nullptr) << host.LastMessage();
    QtWindow* entry = frontEnd.widgetFor(*form9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry));
    entry->activateWindow();
    QApplication::setActiveWindow(entry);
    auto* debit = Child<QComboBox>(entry, "Combo1(0)");
    // The new account is offered in the debit box as soon as the journal window opens, before any
    // typing.
    EXPECT_GE(debit->findText(QString::fromUtf8("研修費")), 0);
    Click(Child<QPushButton>(entry, "Command1(4)"));  // 編集
    TypeInto(Child<QLineEdit>(entry, "Text1(0)"), QString::fromUtf8("新人研修"));
    TypeInto(debit, QString::fromUtf8("研修費"));
    TypeInto(Child<QLineEdit>(entry, "Text8(0)"), QStringLiteral("30000"));
    // Typing the account's name makes it the debit box's current text.
    EXPECT_EQ(debit->currentText(), QString::fromUtf8("研修費"));
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("form31_road_form9.png")));

}

}  // namespace
}  // namespace zorv::qt
