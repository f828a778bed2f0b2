// The road of a voucher through the real widgets: the main menu opens the journal-entry window
// on the sample company, a voucher typed into the grid is registered with its automatic tax
// line, and the general ledger opened afterwards from the menu shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "books/form33.h"
#include "journal/form9.h"
#include "platform/db/database.h"
#include "qt_test_support.h"
#include "sample_menu.h"

namespace zorv::qt {
namespace {

using qt_test::FindLines;
using qt_test::LineCount;

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

TEST(VoucherRoad, MenuJournalEntryRegisterAndLedger) {
    SampleMenu app("voucher_road");
    const std::string& file = app.file;
    ScriptedHost& host = app.host;
    WindowManager& windows = app.windows;
    qt_test::TestFrontEnd& frontEnd = app.frontEnd;
    auto countRows = [&](const char* description) {
        auto db = Database::Open(file);
        return db->QueryValue("SELECT count(*) FROM T_仕訳 WHERE 摘要 = ?", {Value(description)}).Int64();
    };
    ASSERT_EQ(countRows("コピー用紙"), 0);

    // The menu lists the sample company; "仕訳入力" opens the journal-entry window on it.
    QtWindow* menuWidget = app.Open();
    ASSERT_NE(menuWidget, nullptr);
    ASSERT_EQ(LineCount(Child<QListView>(menuWidget, "List1")), 1);
    Click(Child<QPushButton>(menuWidget, "Command2(1)"));
    auto* form9 = windows.Find<Form9>("Form9");
    ASSERT_NE(form9, nullptr);
    QtWindow* entry = frontEnd.widgetFor(*form9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry));
    entry->activateWindow();
    QApplication::setActiveWindow(entry);

    // Edit mode, then line 1: description, debit account, credit account, amount; then line 2
    // takes 仮払消費税 as its debit account, which makes it the consumption-tax line.
    Click(Child<QPushButton>(entry, "Command1(4)"));
    EXPECT_EQ(Child<QPushButton>(entry, "Command1(4)")->text(), QString::fromUtf8("編集解除"));
    TypeInto(Child<QLineEdit>(entry, "Text1(0)"), QString::fromUtf8("コピー用紙"));
    TypeInto(Child<QComboBox>(entry, "Combo1(0)"), QString::fromUtf8("消耗品費"));
    TypeInto(Child<QComboBox>(entry, "Combo7(0)"), QString::fromUtf8("現金"));
    TypeInto(Child<QLineEdit>(entry, "Text8(0)"), QStringLiteral("5000"));
    TypeInto(Child<QLineEdit>(entry, "Text1(1)"), QString::fromUtf8("コピー用紙"));
    TypeInto(Child<QComboBox>(entry, "Combo1(1)"), QString::fromUtf8("仮払消費税"));
    TypeInto(Child<QLineEdit>(entry, "Text1(2)"), QString());  // leave the account box

    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(0)")->text(), QStringLiteral("5,000"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(1)")->text(), QStringLiteral("500"));
    EXPECT_EQ(Child<QComboBox>(entry, "Combo7(1)")->currentText(), QString::fromUtf8("現金"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(10)")->text(), QStringLiteral("5,500"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text9(10)")->text(), QStringLiteral("5,500"));

    // "登録" asks first; the voucher's two rows land in the journal and in the journal list.
    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_EQ(countRows("コピー用紙"), 2);
    auto* journalList = Child<QListView>(entry, "List2");
    ASSERT_EQ(LineCount(journalList), form9->List2.ListCount());
    EXPECT_TRUE(FindLines(journalList, QString::fromUtf8("コピー用紙"), Qt::MatchContains).size() >= 2);

    // The general ledger opened from the menu shows the line in the ledger of 消耗品費.
    Click(Child<QPushButton>(menuWidget, "Command2(3)"));
    auto* form33 = windows.Find<Form33>("Form33");
    ASSERT_NE(form33, nullptr);
    QtWindow* ledger = frontEnd.widgetFor(*form33);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ledger));
    auto* accounts = Child<QListView>(ledger, "List2");
    auto found = FindLines(accounts, QString::fromUtf8("消耗品費"), Qt::MatchContains);
    ASSERT_FALSE(found.isEmpty());
    QTest::mouseClick(accounts->viewport(), Qt::LeftButton, {},
                      accounts->visualRect(found.first()).center());
    QApplication::processEvents();
    bool shown = false;
    for (auto* list : ledger->findChildren<QListView*>())
        if (list != accounts &&
            !FindLines(list, QString::fromUtf8("コピー用紙"), Qt::MatchContains).isEmpty())
            shown = true;
    EXPECT_TRUE(shown);

    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_road_form9.png")));
    EXPECT_TRUE(ledger->grabDesignArea().save(qt_test::ArtifactPath("voucher_road_form33.png")));
}

}  // namespace
}  // namespace zorv::qt
