// An amount typed into the journal window and left in its box while the setup window, opened
// from the menu, ends edit mode: brought back to the front by the window manager, the journal
// window shows edit mode off and the line holds the amount, which 登録 then stores as typed. In
// the setup window meanwhile, a tax setting clicked outside edit mode shows the stored choice
// (build/artifacts/edit_off_window_switch_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "sample_menu.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// The window manager brings `widget`'s window to the front, as a click on its title bar would.
void BringToFront(QtWindow* widget) {
    widget->activateWindow();
    QApplication::setActiveWindow(widget);
    QApplication::processEvents();
}

TEST(EditOffWindowSwitch, AnAmountLeftInItsBoxWhileTheSetupWindowOpensIsStoredAsTyped) {
    SampleMenu app("edit_off_window_switch");
    WindowManager& windows = app.windows;
    ScriptedHost& host = app.host;
    QtWindow* menuWidget = app.Open();
    ASSERT_NE(menuWidget, nullptr);
    Click(Child<QPushButton>(menuWidget, "Command2(1)"));  // 仕訳入力
    auto* form9 = windows.Find<Form9>("Form9");
    ASSERT_NE(form9, nullptr);
    QtWindow* entry = app.frontEnd.widgetFor(*form9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry));
    BringToFront(entry);

    // 編集; line 1 「kirikae」 716 → 消耗品費, 12340 typed into the debit amount, the focus left there.
    Click(Child<QPushButton>(entry, "Command1(4)"));
    TypeInto(Child<QLineEdit>(entry, "Text1(0)"), QStringLiteral("kirikae"));
    TypeInto(Child<QComboBox>(entry, "Combo1(0)"), QStringLiteral("716"));
    TypeInto(Child<QLineEdit>(entry, "Text8(0)"), QStringLiteral("12340"));
    EXPECT_EQ(Child<QComboBox>(entry, "Combo1(0)")->currentText(), QString::fromUtf8("消耗品費"));
    ASSERT_TRUE(Child<QLineEdit>(entry, "Text8(0)")->hasFocus());

    // 導入初期設定 from the menu ends edit mode as it opens; the journal window comes back.
    BringToFront(menuWidget);
    Click(Child<QPushButton>(menuWidget, "Command2(4)"));
    auto* form31 = windows.Find<Form31>("Form31");
    ASSERT_NE(form31, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.frontEnd.widgetFor(*form31)));
    EXPECT_FALSE(Shared().EditEnabled);

    // There, with editing off, 内税 clicked says so and 外税, as stored, stays chosen; the
    // template tab's 決算整理仕訳 takes no click.
    QtWindow* setup = app.frontEnd.widgetFor(*form31);
    auto* tabs = Child<QTabWidget>(setup, "SSTab1");
    // A choice is clicked on its indicator, where the button takes clicks.
    auto clickChoice = [](QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    };
    auto clickTab = [tabs](int page) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
        QApplication::processEvents();
    };
    clickTab(Form31::kTaxPage);
    host.ClearRecord();
    clickChoice(Child<QRadioButton>(setup, "Option2(1)"));
    EXPECT_EQ(host.LastMessage(), kNotInEditMode);
    EXPECT_TRUE(Child<QRadioButton>(setup, "Option2(0)")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(setup, "Option2(1)")->isChecked());
    EXPECT_EQ(Database::Open(app.file)->QueryValue(R"(SELECT "処理方法" FROM "会計設定")").Text(), "1");
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("edit_off_window_switch_setup_tax.png")));
    clickTab(Form31::kTemplatesPage);
    clickChoice(Child<QCheckBox>(setup, "Check3"));
    EXPECT_EQ(form31->ActiveControl(), &form31->Check3);  // the click reached it
    EXPECT_FALSE(Child<QCheckBox>(setup, "Check3")->isChecked());
    BringToFront(entry);

    // Edit mode off as it stands, and the line holds the typed amount on both sides.
    EXPECT_EQ(Child<QPushButton>(entry, "Command1(4)")->text(), QString::fromUtf8("編集"));
    EXPECT_FALSE(Child<QLineEdit>(entry, "Text8(0)")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(0)")->text(), QStringLiteral("12,340"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text9(0)")->text(), QStringLiteral("12,340"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(10)")->text(), QStringLiteral("12,340"));
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("edit_off_window_switch_back.png")));

    // 編集, 101 → 現金 in the credit box, Tab into the credit amount, 登録.
    Click(Child<QPushButton>(entry, "Command1(4)"));
    TypeInto(Child<QComboBox>(entry, "Combo7(0)"), QStringLiteral("101"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form9->ActiveControl(), &form9->Text9[0]);
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(0)")->text(), QStringLiteral("12,340"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text9(0)")->text(), QStringLiteral("12,340"));
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("edit_off_window_switch_stored.png")));

    windows.UnloadAll();
    auto db = Database::Open(app.file);
    auto rs = db->OpenRecordset(
        R"(SELECT "借方コード", "入金", "貸方コード", "出金" FROM "T_仕訳" WHERE "摘要" = 'kirikae')",
        RecordsetType::Snapshot);
    ASSERT_EQ(rs->RecordCount(), 1u);
    EXPECT_EQ(rs->Text(0), "716");
    EXPECT_EQ(rs->Int64(1), 12340);
    EXPECT_EQ(rs->Text(2), "101");
    EXPECT_EQ(rs->Int64(3), 12340);
}


// A closing voucher whose tax line was typed by hand (999 on 10,000), recalled with edit mode
// off: a click into its tax account box and out again changes no amount it shows
// (build/artifacts/edit_off_tax_line_kept.png).
TEST(EditOffWindowSwitch, ARecalledTaxLineKeepsItsAmountsWhenItsAccountBoxIsPassedOutsideEditMode) {
    SampleClosingWindow<> app("edit_off_tax_line");
    {
        auto db = Database::Open(app.file);
        for (const char* row : {"1, '手書き税', '716', '101', 10000, 10000", "2, '', '147', '101', 999, 999"})
            db->Execute(std::string(R"(INSERT INTO "T_仕訳" ("伝票番号", "日付", "決算仕訳", "追番", "摘要", )") +
                        R"("借方コード", "貸方コード", "入金", "出金") VALUES ('260331235959', '2026-03-31', 1, )" + row + ")");
    }
    QtWindow* widget = app.Open();
    ASSERT_NE(widget, nullptr);
    ASSERT_FALSE(Shared().EditEnabled);
    auto* list = Child<QListView>(widget, "List2");
    const QModelIndexList lines = qt_test::FindLines(list, QString::fromUtf8("手書き税"), Qt::MatchContains);
    ASSERT_FALSE(lines.isEmpty());
    list->scrollTo(lines.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(lines.first()).center());
    QApplication::processEvents();
    ASSERT_EQ(Child<QLineEdit>(widget, "Text8(1)")->text(), QStringLiteral("999"));
    Click(Child<QComboBox>(widget, "Combo1(1)")->lineEdit());
    Click(Child<QLineEdit>(widget, "Text1(5)"));
    EXPECT_EQ(app.form->ActiveControl(), &app.form->Text1[5]);
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(1)")->text(), QStringLiteral("999"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text9(1)")->text(), QStringLiteral("999"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(10)")->text(), QStringLiteral("10,999"));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("edit_off_tax_line_kept.png")));
}

}  // namespace
}  // namespace zorv::qt
