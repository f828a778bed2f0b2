// Keys a bookkeeper presses in the real widgets: Enter in the bank master moves on as one Tab;
// Esc on the closing window answered はい posts the depreciation journal once; an account typed
// as its code into the journal grid still becomes the account's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "setup/form11.h"
#include "setup/form31.h"

namespace zorv::qt {
namespace {

// The key goes to the window's QWindow handle, not to one widget, so it reaches whichever widget
// holds the focus, as a real key press would. processEvents then lets the resulting focus change
// and slots run before the caller reads the outcome.
void PressKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
    QApplication::processEvents();
}

// Each call opens its own connection, so it counts what the window has already stored in the file,
// not what it holds in memory. The query's first value is read as a 64-bit integer.
std::int64_t CountRows(const std::string& file, const std::string& sql) {
    return Database::Open(file)->QueryValue(sql, {}).Int64();
}

// Where the focus lands from `from` after one press of `key` in a fresh bank master.
std::string FocusAfter(const char* from, Qt::Key key) {
    // Every call builds a fresh sample copy and bank master, so the Tab run and the Enter run
    // start from the same state and one press cannot shape the other.
    SampleClosingWindow<> sample("keys_keys_form11");
    sample.windows.Register<Form11>("Form11");
    auto& bank = sample.windows.Show<Form11>("Form11");
    QtWindow* widget = sample.frontEnd.widgetFor(bank);
    // "(not shown)" and "(none)" are names no control has, so a window that fails to show or a
    // lost focus makes the caller's comparison fail instead of dereferencing null.
    if (!widget || !QTest::qWaitForWindowExposed(widget)) return "(not shown)";
    QApplication::setActiveWindow(widget);
    // The focus is set through the window model, and the events are processed so the Qt widget
    // holds the focus before the key arrives.
    bank.FindControl(from)->SetFocus();
    QApplication::processEvents();
    PressKey(widget, key);
    Control* now = bank.ActiveControl();
    return now ? now->Name() : "(none)";
}

TEST(KeySequencesQt, EnterInTheBankMasterMovesOnAsOneTab) {
    // For each starting box, Tab must move the focus somewhere else (the ASSERT_NE). Enter from
    // the same box must then land on exactly that control.
    for (const char* from : {"Text1(0)", "Text1(1)", "Text2(0)", "Text2(2)"}) {
        SCOPED_TRACE(from);
        const std::string byTab = FocusAfter(from, Qt::Key_Tab);
        ASSERT_NE(byTab, from);
        EXPECT_EQ(FocusAfter(from, Qt::Key_Return), byTab);
    }
}

TEST(KeySequencesQt, EscAnsweredYesPostsTheDepreciationJournalOnce) {
    SampleClosingWindow<> closing("keys_keys_esc_yes");
    const std::string rows = "SELECT count(*) FROM T_仕訳 WHERE 借方コード = '732'";
    // Debit rows with code '732' are counted before the window opens, so only the rows added by
    // the Esc are measured.
    const std::int64_t before = CountRows(closing.file, rows);
    QtWindow* widget = closing.Open();
    ASSERT_NE(widget, nullptr) << closing.host.LastMessage();
    QApplication::setActiveWindow(widget);
    closing.form->FindControl("Text1(0)")->SetFocus();
    QApplication::processEvents();
    // The record is cleared so only the Esc's messages count. Four Yes answers are queued, one
    // more than the three the check allows to remain. So exactly one question consumes exactly one
    // answer, and any extra prompt would leave fewer than three.
    closing.host.ClearRecord();
    for (int i = 0; i < 4; ++i) closing.host.QueueAnswer(MsgResult::Yes);

    PressKey(widget, Qt::Key_Escape);
    EXPECT_EQ(closing.host.PendingAnswers(), 3) << "one question, one answer";
    // Three new rows matches the message's rule of one row per fixed asset in the sample company.
    EXPECT_EQ(CountRows(closing.file, rows) - before, 3) << "one row per fixed asset";
}

TEST(KeySequencesQt, AnAccountTypedAsItsCodeInTheJournalGridBecomesItsName) {
    SampleClosingWindow<> sample("keys_keys_form9");
    // The host's clock is fixed, so the window sees the same current date and time on every run.
    sample.host.SetNow(DateTime{{2025, 9, 12}, 10, 30, 0});
    sample.windows.Register<Form9>("Form9");
    auto& journal = sample.windows.Show<Form9>("Form9");
    QtWindow* entry = sample.frontEnd.widgetFor(journal);
    ASSERT_TRUE(entry && QTest::qWaitForWindowExposed(entry));
    QApplication::setActiveWindow(entry);
    // Command1(4) switches the shared edit mode on; without it the grid takes no typing, as
    // EditModeSequencesQt checks.
    qt_test::Click(qt_test::Child<QPushButton>(entry, "Command1(4)"));
    qt_test::TypeInto(qt_test::Child<QLineEdit>(entry, "Text1(0)"), QString::fromUtf8("コピー用紙"));
    // Codes are typed into the account boxes, and each Tab that follows leaves the box. The checks
    // below expect 716 to read as 消耗品費 and 101 as 現金. They also expect 5000 shown as 5,000, with
    // Text9(0) showing 5,000 as well even though nothing was typed into it.
    qt_test::TypeInto(qt_test::Child<QComboBox>(entry, "Combo1(0)"), QStringLiteral("716"));
    PressKey(entry, Qt::Key_Tab);
    qt_test::TypeInto(qt_test::Child<QComboBox>(entry, "Combo7(0)"), QStringLiteral("101"));
    PressKey(entry, Qt::Key_Tab);
    qt_test::TypeInto(qt_test::Child<QLineEdit>(entry, "Text8(0)"), QStringLiteral("5000"));
    PressKey(entry, Qt::Key_Tab);
    EXPECT_EQ(qt_test::Child<QComboBox>(entry, "Combo1(0)")->currentText(), QString::fromUtf8("消耗品費"));
    EXPECT_EQ(qt_test::Child<QComboBox>(entry, "Combo7(0)")->currentText(), QString::fromUtf8("現金"));
    EXPECT_EQ(qt_test::Child<QLineEdit>(entry, "Text8(0)")->text(), QStringLiteral("5,000"));
    EXPECT_EQ(qt_test::Child<QLineEdit>(entry, "Text9(0)")->text(), QStringLiteral("5,000"));
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("keys_keys_form9_codes.png")));
}

}  // namespace
}  // namespace zorv::qt

namespace zorv::qt {
namespace {

// Counts every row of T_仕訳, so the edit-mode test can prove that refused presses and a
// register-then-delete cycle leave the total where it started.
std::int64_t Journal(const std::string& file) { return CountRows(file, "SELECT count(*) FROM T_仕訳"); }

// The journal, closing and setup windows open at once: the edit mode that stands shows on the
// window the user activates; with it off no grid takes typing and every entry button says so
// and stores nothing; with it on (switched in the setup window) the closing window registers,
// updates and deletes a voucher.
TEST(EditModeSequencesQt, ThreeWindowsFollowOneEditMode) {
    SampleClosingWindow<> s("keys_edit_mode_three");
    s.windows.Register<Form9>("Form9");
    s.windows.Register("Form31", MakeForm31);
    auto& journal = s.windows.Show<Form9>("Form9");
    QtWindow* j = s.frontEnd.widgetFor(journal);
    ASSERT_TRUE(j && QTest::qWaitForWindowExposed(j));
    QApplication::setActiveWindow(j);
    // Edit mode is switched on in the journal window. The closing window opened next must show
    // 編集解除, so it follows the same shared mode.
    qt_test::Click(qt_test::Child<QPushButton>(j, "Command1(4)"));
    QtWindow* c = s.Open();
    ASSERT_NE(c, nullptr) << s.host.LastMessage();
    QApplication::setActiveWindow(c);
    QApplication::processEvents();
    EXPECT_EQ(qt_test::Child<QPushButton>(c, "Command1(4)")->text(), QStringLiteral("編集解除"));

    auto& setup = s.windows.Show<Form31>("Form31");  // its load switches editing off
    QtWindow* st = s.frontEnd.widgetFor(setup);
    ASSERT_TRUE(st && QTest::qWaitForWindowExposed(st));
    QApplication::setActiveWindow(st);
    QApplication::processEvents();
    EXPECT_EQ(qt_test::Child<QPushButton>(st, "Command5(0)")->text(), QStringLiteral("編集"));
    // Each window is activated in turn. Its button must read 編集, and typing "abc" must leave the
    // widget empty. Lines below also check the window models' own Text1(0).
    for (QtWindow* w : {j, c}) {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        EXPECT_EQ(qt_test::Child<QPushButton>(w, "Command1(4)")->text(), QStringLiteral("編集"));
        qt_test::TypeInto(qt_test::Child<QLineEdit>(w, "Text1(0)"), "abc");
        EXPECT_EQ(qt_test::Child<QLineEdit>(w, "Text1(0)")->text(), QString());
    }
    EXPECT_EQ(journal.Text1[0].Text(), "");
    EXPECT_EQ(s.form->Text1[0].Text(), "");

    const std::int64_t rows = Journal(s.file);
    struct Press {
        Window* window;
        const char* button;
    };
    setup.SSTab1.UserSelectTab(Form31::kTemplatesPage);
    // Every entry button of the three windows; each must answer with exactly one message and store
    // nothing, as checked after the loop.
    const Press presses[] = {{&journal, "Command1(0)"}, {&journal, "Command1(1)"}, {&journal, "Command1(2)"},
                             {&journal, "Command1(3)"}, {&journal, "Command1(10)"}, {s.form, "Command1(0)"},
                             {s.form, "Command1(1)"},   {s.form, "Command1(2)"},  {s.form, "Command1(3)"},
                             {&setup, "Command1(0)"},   {&setup, "Command1(1)"}, {&setup, "Command2(1)"},
                             {&setup, "Command3(1)"},   {&setup, "Command8(1)"}, {&setup, "Command4(3)"}};
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.window == &journal ? "Form9 " : p.window == s.form ? "Form34 " : "Form31 ") + p.button);
        const std::string name = p.button;
        // The setup window's tab is picked from the button's name. Command1 goes to templates,
        // Command3 to customers, Command4 to tax, and every other button to accounts.
        if (p.window == &setup)
            setup.SSTab1.UserSelectTab(name.starts_with("Command1(") ? Form31::kTemplatesPage
                                       : name.starts_with("Command3(") ? Form31::kCustomersPage
                                       : name.starts_with("Command4(") ? Form31::kTaxPage
                                                                       : Form31::kAccountsPage);
        s.host.ClearRecord();
        Control* button = p.window->FindControl(p.button);
        ASSERT_NE(button, nullptr);
        // The static_cast takes every listed control to be a command button.
        static_cast<CommandButton*>(button)->UserClick();
        ASSERT_EQ(s.host.Messages().size(), 1u);
        // rfind with position 0 is zero only when the message starts with 編集モードではありません.
        EXPECT_EQ(s.host.LastMessage().rfind("編集モードではありません", 0), 0u) << s.host.LastMessage();
    }
    EXPECT_EQ(Journal(s.file), rows);

    // On in the setup window; the closing window, activated, follows and takes a voucher.
    QApplication::setActiveWindow(st);
    // Clicking Command5(0) in the setup window turns the shared mode on. Activating the closing
    // window must then flip its button to 編集解除 as well.
    qt_test::Click(qt_test::Child<QPushButton>(st, "Command5(0)"));
    EXPECT_EQ(qt_test::Child<QPushButton>(st, "Command5(0)")->text(), QStringLiteral("編集解除"));
    QApplication::setActiveWindow(c);
    QApplication::processEvents();
    EXPECT_EQ(qt_test::Child<QPushButton>(c, "Command1(4)")->text(), QStringLiteral("編集解除"));
    s.form->SSTab1.UserSelectTab(0);
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text1(0)"), QString::fromUtf8("未払計上"));
    qt_test::TypeInto(qt_test::Child<QComboBox>(c, "Combo1(0)"), QString::fromUtf8("雑費"));
    qt_test::TypeInto(qt_test::Child<QComboBox>(c, "Combo7(0)"), QString::fromUtf8("未払費用"));
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text8(0)"), QStringLiteral("7000"));
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text1(1)"), QString());
    s.host.ClearRecord();
    // Registering must raise no message and store exactly one closing row with the description
    // 未払計上.
    qt_test::Click(qt_test::Child<QPushButton>(c, "Command1(1)"));
    EXPECT_TRUE(s.host.Messages().empty()) << s.host.LastMessage();
    const std::string mine = "SELECT count(*) FROM T_仕訳 WHERE 摘要 = '未払計上' AND 決算仕訳";
    EXPECT_EQ(CountRows(s.file, mine), 1);
    s.form->List2.UserSelect(0);
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text8(0)"), QStringLiteral("8000"));
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text9(0)"), QStringLiteral("8000"));
    qt_test::TypeInto(qt_test::Child<QLineEdit>(c, "Text1(1)"), QString());
    s.host.ClearRecord();
    // The Yes answers the update's question. Both 入金 and 出金 sums must then be 8000.
    s.host.QueueAnswer(MsgResult::Yes);
    qt_test::Click(qt_test::Child<QPushButton>(c, "Command1(2)"));
    EXPECT_EQ(CountRows(s.file, "SELECT sum(入金) FROM T_仕訳 WHERE 摘要 = '未払計上'"), 8000) << s.host.LastMessage();
    EXPECT_EQ(CountRows(s.file, "SELECT sum(出金) FROM T_仕訳 WHERE 摘要 = '未払計上'"), 8000);
    s.form->List2.UserSelect(0);
    s.host.QueueAnswer(MsgResult::Yes);
    // Deleting, answered Yes, must remove the voucher and bring the journal back to the count
    // taken before the presses.
    qt_test::Click(qt_test::Child<QPushButton>(c, "Command1(3)"));
    EXPECT_EQ(CountRows(s.file, mine), 0) << s.host.LastMessage();
    EXPECT_EQ(Journal(s.file), rows);
    EXPECT_TRUE(c->grabDesignArea().save(qt_test::ArtifactPath("keys_edit_mode_closing.png")));
}

}  // namespace
}  // namespace zorv::qt
