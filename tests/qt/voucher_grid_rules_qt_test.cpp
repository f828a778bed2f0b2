// The voucher grid's rules in the real widgets, on a copy of the sample company, as a bookkeeper
// meets them: a transfer between two bank accounts typed on one line and then through 諸口, a
// company bank account deleted in the setup window beside the journal window, the closing
// window and the template tab refusing what the journal window refuses, and the closing window
// naming an old row on an account out of use or counting one without an account, without a date
// or dated before the period, the journal window refusing a voucher dated before the period and
// the tax settlement refusing to post beside a row without a date (build/artifacts/
// voucher_grid_*.png, closing_out_of_use_*.png, closing_without_account_*.png,
// closing_without_date_*.png, closing_before_period_*.png, journal_before_period_*.png and
// settlement_without_date_*.png; the journal file is kept as voucher_grid_journal.mdb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>

#include "books/form14.h"
#include "closing/form34.h"
#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/messages.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::FindLines;
using qt_test::TypeInto;

namespace stdfs = std::filesystem;

// The sample company's first period in a folder of its own, the clock in September of it.
class SampleWindows {
  public:
    explicit SampleWindows(const std::string& folderName)
        : folder(qt_test::FreshTestFolder(folderName)), file((folder / "さくら商事第1期.mdb").string()) {
        stdfs::copy_file(qt_test::SampleFile(), file, stdfs::copy_options::overwrite_existing);
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(DateTime{{2025, 9, 12}, 10, 30, 0});
        windows.Register<Form9>("Form9");
        windows.Register<Form31>("Form31");
        windows.Register<Form34>("Form34");
    }
    ~SampleWindows() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
        stdfs::remove_all(folder);
    }
    template <class Form>
    QtWindow* Show(const char* name) {
        Form& form = windows.Show<Form>(name);
        QtWindow* widget = frontEnd.widgetFor(form);
        if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
        return widget;
    }
    // The setup window in edit mode, on tab `page`.
    QtWindow* ShowSetup(int page) {
        QtWindow* setup = Show<Form31>("Form31");
        if (!setup) return nullptr;
        qt_test::Click(qt_test::Child<QPushButton>(setup, "Command5(0)"));  // 編集
        auto* tabs = qt_test::Child<QTabWidget>(setup, "SSTab1");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
        QApplication::processEvents();
        return setup;
    }
    // The journal window, switched into edit mode.
    QtWindow* ShowJournalForEdit() {
        QtWindow* entry = Show<Form9>("Form9");
        if (entry) qt_test::Click(qt_test::Child<QPushButton>(entry, "Command1(4)"));  // 編集
        return entry;
    }
    // The closing window on its voucher tab at the period's last day, in edit mode (the flag is
    // shared with the windows opened before it).
    QtWindow* ShowClosingVouchers() {
        host.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
        QtWindow* closing = Show<Form34>("Form34");
        if (!closing) return nullptr;
        windows.Find<Form34>("Form34")->SSTab1.UserSelectTab(0);
        QApplication::processEvents();
        if (!Shared().EditEnabled) qt_test::Click(qt_test::Child<QPushButton>(closing, "Command1(4)"));  // 編集
        return closing;
    }
    std::int64_t Rows(const char* table) {
        return Database::Open(file)->QueryValue(std::string("SELECT count(*) FROM \"") + table + "\"").Int64();
    }

    const stdfs::path folder;
    const std::string file;
    ScriptedHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
};

// A message box the program showed, as the user sees it, saved as `name` under the artifacts.
void SaveShownMessage(const ScriptedHost::Message& message, const QString& name) {
    QtHost shown;
    qt_test::WhenShown<QMessageBox>([&name](QMessageBox* box) {
        box->grab().save(qt_test::ArtifactPath(name));
        box->accept();
    });
    shown.MsgBox(message.text, message.buttons, message.title, message.icon);
}

void ClickLine(QListView* list, const QString& text) {
    auto found = FindLines(list, text, Qt::MatchContains);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    QApplication::processEvents();
}

// 期首残高設定 in the setup window: the account of `code` marked 使用 and updated, without a
// word; the setup window.
QtWindow* PutInUseInTheSetupWindow(SampleWindows& app, const char* code) {
    QtWindow* setup = app.ShowSetup(Form31::kAccountsPage);
    if (!setup) return nullptr;
    ClickLine(Child<QListView>(setup, "List2"), QString::fromUtf8(code) + " ");
    auto* inUse = Child<QCheckBox>(setup, "Check2(0)");
    EXPECT_FALSE(inUse->isChecked());
    QTest::mouseClick(inUse, Qt::LeftButton, {}, QPoint(6, inUse->height() / 2));
    QApplication::processEvents();
    app.host.ClearRecord();
    Click(Child<QPushButton>(setup, "Command2(1)"));  // 更新
    EXPECT_TRUE(app.host.Messages().empty()) << app.host.LastMessage();
    EXPECT_EQ(Database::Open(app.file)
                  ->QueryValue(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {Value(code)})
                  .Int64(),
              1);
    return setup;
}

// 決算処理 in the closing window, without a word, and its trial balance: the totals line shows
// the journal's sum as both the debit and the credit total.
void ExpectTheTrialBalanceOfTheJournal(SampleWindows& app, QtWindow* closing) {
    Form34& form = *app.windows.Find<Form34>("Form34");
    app.host.ClearRecord();
    Click(Child<QPushButton>(closing, "Command1(12)"));  // 決算処理
    EXPECT_TRUE(app.host.Messages().empty()) << app.host.LastMessage();
    form.SSTab1.UserSelectTab(1);  // 合計残高試算表
    QApplication::processEvents();
    std::string totals = form.List3.List(form.List3.ListCount() - 1);
    for (std::size_t wide; (wide = totals.find("　")) != std::string::npos;) totals.replace(wide, 3, " ");
    auto db = Database::Open(app.file);
    const std::int64_t debit = db->QueryValue(R"(SELECT sum("入金") FROM "T_仕訳")").Int64();
    EXPECT_EQ(debit, db->QueryValue(R"(SELECT sum("出金") FROM "T_仕訳")").Int64());
    const std::string shown = Format(debit, kAmount);
    // The totals line: balances, then the debit and the credit totals.
    std::istringstream fields(totals);
    std::vector<std::string> amounts{std::istream_iterator<std::string>(fields), {}};
    ASSERT_EQ(amounts.size(), 4u) << totals;
    EXPECT_EQ(amounts[1], shown);
    EXPECT_EQ(amounts[2], shown);
}

// One grid line typed box by box: description, debit, credit, the debit amount, bank, branch.
void TypeLine(QWidget* w, int i, const char* description, const char* debit, const char* credit, const char* amount,
              const char* bank = "", const char* branch = "") {
    auto box = [i](const char* name) { return (std::string(name) + "(" + std::to_string(i) + ")"); };
    TypeInto(Child<QLineEdit>(w, box("Text1").c_str()), QString::fromUtf8(description));
    TypeInto(Child<QComboBox>(w, box("Combo1").c_str()), QString::fromUtf8(debit));
    TypeInto(Child<QComboBox>(w, box("Combo7").c_str()), QString::fromUtf8(credit));
    TypeInto(Child<QLineEdit>(w, box("Text8").c_str()), QString::fromUtf8(amount));
    if (*bank) TypeInto(Child<QComboBox>(w, box("Combo8").c_str()), QString::fromUtf8(bank));
    if (*branch) TypeInto(Child<QComboBox>(w, box("Combo9").c_str()), QString::fromUtf8(branch));
    TypeInto(Child<QLineEdit>(w, "Text1(9)"), QString());  // leave the line
}

TEST(VoucherGridRulesQt, JournalTransferAndABankAccountDeletedInTheSetupWindowBeside) {
    SampleWindows app("voucher_grid_journal");
    ScriptedHost& host = app.host;
    const std::int64_t before = app.Rows("T_仕訳");

    // The setup window: a third company bank account, 三菱ＵＦＪ 新宿通 普通預金.
    QtWindow* setup = app.ShowSetup(Form31::kAccountsPage);
    ASSERT_NE(setup, nullptr) << host.LastMessage();
    TypeInto(Child<QComboBox>(setup, "Combo2(0)"), QString::fromUtf8("三菱ＵＦＪ"));
    TypeInto(Child<QComboBox>(setup, "Combo2(1)"), QString::fromUtf8("新宿通"));
    TypeInto(Child<QComboBox>(setup, "Combo2(2)"), QString::fromUtf8("普通預金"));
    TypeInto(Child<QLineEdit>(setup, "Text3(0)"), QStringLiteral("0"));
    Click(Child<QPushButton>(setup, "Command8(1)"));  // 登録
    ASSERT_TRUE(host.Messages().empty()) << host.LastMessage();
    ASSERT_EQ(app.Rows("T_取引銀行"), 3);

    // The journal window beside it, opened afterwards: it knows the new account.
    QtWindow* entry = app.Show<Form9>("Form9");
    ASSERT_NE(entry, nullptr) << host.LastMessage();
    Click(Child<QPushButton>(entry, "Command1(4)"));  // the shared flag was on: off, and
    Click(Child<QPushButton>(entry, "Command1(4)"));  // on again, the lines unlocked

    // 当座預金 / 普通預金 on one line between two banks: refused, nothing stored, the grid kept.
    TypeLine(entry, 0, "預金振替", "当座預金", "普通預金", "1000000", "三井住友", "日本橋東");
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));  // 登録
    EXPECT_EQ(host.LastMessage(), kDepositTransfer);
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    EXPECT_EQ(Child<QComboBox>(entry, "Combo1(0)")->currentText(), QString::fromUtf8("当座預金"));
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_transfer_refused.png")));

    // The same transfer on two lines through 諸口, one line per bank: stored.
    Click(Child<QPushButton>(entry, "Command1(0)"));  // 入力クリア
    TypeLine(entry, 0, "預金振替", "諸口", "普通預金", "1000000", "三井住友", "日本橋東");
    TypeLine(entry, 1, "預金振替", "当座預金", "諸口", "1000000", "みずほ", "八重洲口");
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(app.Rows("T_仕訳"), before + 2);
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_transfer_two_lines.png")));

    // The setup window deletes the new account while the journal window stays open.
    setup->activateWindow();
    auto* accounts = Child<QListView>(setup, "List7");
    ClickLine(accounts, QString::fromUtf8("新宿通"));
    Click(Child<QPushButton>(setup, "Command8(2)"));  // 削除
    ASSERT_TRUE(host.Messages().empty()) << host.LastMessage();
    ASSERT_EQ(app.Rows("T_取引銀行"), 2);
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_bank_deleted_setup.png")));

    // A deposit line at the deleted account is refused in the journal window.
    entry->activateWindow();
    Click(Child<QPushButton>(entry, "Command1(0)"));
    TypeLine(entry, 0, "売掛金入金", "普通預金", "売掛金", "50000", "三菱ＵＦＪ", "新宿通");
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), std::string("1行目の") + kNoBank);
    EXPECT_EQ(app.Rows("T_仕訳"), before + 2);
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_bank_deleted_journal.png")));

    stdfs::copy_file(app.file, qt_test::ArtifactPath("voucher_grid_journal.mdb").toStdString(),
                     stdfs::copy_options::overwrite_existing);
}

TEST(VoucherGridRulesQt, TheClosingWindowRefusesAsTheJournalWindowDoes) {
    SampleWindows app("voucher_grid_closing");
    ScriptedHost& host = app.host;
    const std::int64_t before = app.Rows("T_仕訳");
    QtWindow* closing = app.ShowClosingVouchers();
    ASSERT_NE(closing, nullptr) << host.LastMessage();

    TypeLine(closing, 0, "預金振替", "当座預金", "普通預金", "1000000", "みずほ", "八重洲口");
    host.ClearRecord();
    Click(Child<QPushButton>(closing, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), kDepositTransfer);

    Click(Child<QPushButton>(closing, "Command1(0)"));
    TypeLine(closing, 0, "利息", "普通預金", "雑収入", "120");  // no bank: no bank book would show it
    host.ClearRecord();
    Click(Child<QPushButton>(closing, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), std::string("1行目の") + kNoBank);

    // Letters in an amount box: the beep, the message, the focus stays.
    host.ClearRecord();
    TypeInto(Child<QLineEdit>(closing, "Text8(1)"), QStringLiteral("abc"));
    TypeInto(Child<QLineEdit>(closing, "Text1(9)"), QString());
    EXPECT_EQ(host.LastMessage(), kBadNumber);
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_closing_refused.png")));
}

TEST(VoucherGridRulesQt, TheTemplateTabAsksAndRefusesAsTheOtherGridsDo) {
    SampleWindows app("voucher_grid_templates");
    ScriptedHost& host = app.host;
    const std::int64_t before = app.Rows("T_仕訳定型");
    QtWindow* setup = app.ShowSetup(Form31::kTemplatesPage);
    ASSERT_NE(setup, nullptr) << host.LastMessage();

    // 雑費 1,000 / 現金 900: asked about; No stores nothing.
    TypeLine(setup, 0, "雑費", "雑費", "現金", "1000");
    TypeInto(Child<QLineEdit>(setup, "Text9(0)"), QStringLiteral("900"));
    TypeInto(Child<QLineEdit>(setup, "Text1(9)"), QString());
    host.ClearRecord();
    host.QueueAnswer(MsgResult::No);
    Click(Child<QPushButton>(setup, "Command1(1)"));  // 登録
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LastMessage(), "借方合計 1,000 と貸方合計 900 が相違します\n登録します　よろしいですか？");
    EXPECT_EQ(host.Messages()[0].title, "定型仕訳管理");
    EXPECT_EQ(app.Rows("T_仕訳定型"), before);

    // An account the chart lacks on line 2 (消耗費): refused, not stored under the line above's code.
    TypeInto(Child<QLineEdit>(setup, "Text9(0)"), QStringLiteral("1000"));
    TypeLine(setup, 1, "文具", "消耗費", "現金", "300");
    host.ClearRecord();
    Click(Child<QPushButton>(setup, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), kUnknownDebit);
    EXPECT_EQ(app.Rows("T_仕訳定型"), before);
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_template_refused.png")));

    // Corrected to 消耗品費: stored, two rows.
    TypeInto(Child<QComboBox>(setup, "Combo1(1)"), QString::fromUtf8("消耗品費"));
    TypeInto(Child<QLineEdit>(setup, "Text1(9)"), QString());
    host.ClearRecord();
    Click(Child<QPushButton>(setup, "Command1(1)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(app.Rows("T_仕訳定型"), before + 2);
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_template_stored.png")));
}

// A line whose credit box is left empty is stored with the deposit account carried from line 1,
// and with line 1's bank: the fee split reaches 三井住友's bank book, which the books window then
// shows equal to the 普通預金 ledger. A carried 普通預金 beside a typed 当座預金 is the one-line
// transfer and is refused (build/artifacts/voucher_grid_carried_*.png).
TEST(VoucherGridRulesQt, ACarriedDepositAccountTakesItsBankOrIsRefused) {
    SampleWindows app("voucher_grid_carried");
    ScriptedHost& host = app.host;
    app.windows.Register("Form14", MakeForm14);
    const std::int64_t before = app.Rows("T_仕訳");
    QtWindow* entry = app.Show<Form9>("Form9");
    ASSERT_NE(entry, nullptr) << host.LastMessage();
    Click(Child<QPushButton>(entry, "Command1(4)"));  // 編集

    TypeLine(entry, 0, "振込手数料", "支払手数料", "普通預金", "1000", "三井住友", "日本橋東");
    TypeLine(entry, 1, "振込雑費", "雑費", "", "500");
    ASSERT_TRUE(Child<QComboBox>(entry, "Combo7(1)")->currentText().isEmpty());
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));  // 登録
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    auto db = Database::Open(app.file);
    EXPECT_EQ(db->QueryValue(R"(SELECT "貸方コード" || ' ' || "銀行コード" || ' ' || "支店コード" FROM "T_仕訳"
                                 WHERE "摘要" = '振込雑費')").Text(),
              "103 0009 0009034");
    EXPECT_EQ(app.Rows("T_仕訳"), before + 2);
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_carried_stored.png")));

    // 普通預金 carried beside a typed 当座預金 at みずほ: refused, the focus on the empty debit box.
    Click(Child<QPushButton>(entry, "Command1(0)"));  // 入力クリア
    TypeLine(entry, 0, "売上", "普通預金", "売上高", "10000", "三井住友", "日本橋東");
    TypeInto(Child<QLineEdit>(entry, "Text1(1)"), QString::fromUtf8("振替"));
    TypeInto(Child<QComboBox>(entry, "Combo7(1)"), QString::fromUtf8("当座預金"));
    TypeInto(Child<QLineEdit>(entry, "Text9(1)"), QStringLiteral("3000"));
    TypeInto(Child<QComboBox>(entry, "Combo8(1)"), QString::fromUtf8("みずほ"));
    TypeInto(Child<QComboBox>(entry, "Combo9(1)"), QString::fromUtf8("八重洲口"));
    TypeInto(Child<QLineEdit>(entry, "Text1(9)"), QString());
    ASSERT_TRUE(Child<QComboBox>(entry, "Combo1(1)")->currentText().isEmpty());
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), kDepositTransfer);
    EXPECT_EQ(app.Rows("T_仕訳"), before + 2);
    EXPECT_TRUE(Child<QComboBox>(entry, "Combo1(1)")->hasFocus());
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_carried_refused.png")));

    // The books window: 三井住友's book ends on the ledger's 普通預金 balance.
    const std::int64_t ledger = db->QueryValue(R"(
        SELECT a."期首残高" + (SELECT sum("入金") FROM "T_仕訳" WHERE "借方コード" = '103')
                            - (SELECT sum("出金") FROM "T_仕訳" WHERE "貸方コード" = '103')
          FROM "T_勘定科目" a WHERE a."勘定科目コード" = '103')").Int64();
    EXPECT_EQ(ledger, 8931067 - 1500);
    QtWindow* books = app.Show<Form14>("Form14");
    ASSERT_NE(books, nullptr) << host.LastMessage();
    Form14& form = *app.windows.Find<Form14>("Form14");
    form.SSTab1.UserSelectTab(1);
    QApplication::processEvents();
    EXPECT_EQ(db->QueryValue(R"(SELECT "現残高" FROM "T_取引銀行" WHERE "支店コード" = '0009034')").Int64(), ledger);
    ASSERT_GT(form.List2[0].ListCount(), 1);
    const std::string last = form.List2[0].List(form.List2[0].ListCount() - 1);
    EXPECT_NE(last.find("8,929,567"), std::string::npos) << last;
    EXPECT_TRUE(books->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_carried_bank_book.png")));
}

// The template tab and the closing window alike: a template's second line with its credit box
// empty is stored with 普通預金 and 三井住友 日本橋東; a closing line that carries line 1's 普通預金
// and names みずほ 八重洲口 (where the company keeps only 当座預金) is refused.
TEST(VoucherGridRulesQt, TheTemplateTabAndTheClosingWindowJudgeTheCarriedAccount) {
    SampleWindows app("voucher_grid_carried_others");
    ScriptedHost& host = app.host;
    QtWindow* setup = app.ShowSetup(Form31::kTemplatesPage);
    ASSERT_NE(setup, nullptr) << host.LastMessage();
    TypeLine(setup, 0, "振込手数料", "支払手数料", "普通預金", "660", "三井住友", "日本橋東");
    TypeLine(setup, 1, "振込雑費", "雑費", "", "110");
    host.ClearRecord();
    Click(Child<QPushButton>(setup, "Command1(1)"));  // 登録
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    auto db = Database::Open(app.file);
    EXPECT_EQ(db->QueryValue(R"(SELECT "貸方コード" || ' ' || "銀行コード" || ' ' || "支店コード" FROM "T_仕訳定型"
                                 WHERE "摘要" = '振込雑費')").Text(),
              "103 0009 0009034");
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_carried_template.png")));

    const std::int64_t before = app.Rows("T_仕訳");
    QtWindow* closing = app.ShowClosingVouchers();
    ASSERT_NE(closing, nullptr) << host.LastMessage();
    TypeLine(closing, 0, "利息", "普通預金", "受取利息", "120", "三井住友", "日本橋東");
    TypeLine(closing, 1, "利息", "", "雑収入", "30", "みずほ", "八重洲口");
    ASSERT_TRUE(Child<QComboBox>(closing, "Combo1(1)")->currentText().isEmpty());
    host.ClearRecord();
    Click(Child<QPushButton>(closing, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), std::string("2行目の") + kNoBank);
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    EXPECT_TRUE(Child<QComboBox>(closing, "Combo8(1)")->hasFocus());
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_carried_closing.png")));
}

// An account out of use (賃借料, as the sample's chart has it) refused in the journal window,
// put in use in the setup window beside, then taken; the closing window's trial balance then
// counts it on both sides.
TEST(VoucherGridRulesQt, AnAccountOutOfUseIsRefusedUntilTheSetupWindowPutsItInUse) {
    SampleWindows app("voucher_grid_out_of_use");
    ScriptedHost& host = app.host;
    const std::int64_t before = app.Rows("T_仕訳");
    QtWindow* entry = app.ShowJournalForEdit();
    ASSERT_NE(entry, nullptr) << host.LastMessage();
    TypeLine(entry, 0, "事務所家賃", "賃借料", "現金", "50000");
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));  // 登録
    EXPECT_EQ(host.LastMessage(),
              "借方勘定科目「賃借料」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから入力してください");
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    EXPECT_TRUE(Child<QComboBox>(entry, "Combo1(0)")->hasFocus());
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_out_of_use_refused.png")));

    QtWindow* setup = PutInUseInTheSetupWindow(app, "725");
    ASSERT_NE(setup, nullptr) << host.LastMessage();
    auto db = Database::Open(app.file);
    EXPECT_TRUE(setup->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_out_of_use_setup.png")));

    entry->activateWindow();
    QApplication::setActiveWindow(entry);
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(db->QueryValue(R"(SELECT "借方コード" || ' ' || "入金" || ' ' || "貸方コード" FROM "T_仕訳"
                                 WHERE rid = (SELECT max(rid) FROM "T_仕訳"))").Text(),
              "725 50000 101");

    QtWindow* closing = app.Show<Form34>("Form34");
    ASSERT_NE(closing, nullptr) << host.LastMessage();
    ExpectTheTrialBalanceOfTheJournal(app, closing);
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath("voucher_grid_out_of_use_trial_balance.png")));
}

// A journal row on 賃借料 stored before it was taken out of use (files of earlier versions hold
// them): the closing window opens on the stored totals and names the account; once the setup
// window puts it in use, 決算処理 counts it and the trial balance shows the journal's sums.
TEST(VoucherGridRulesQt, TheClosingWindowNamesAnOldRowOnAnAccountOutOfUse) {
    SampleWindows app("closing_out_of_use");
    ScriptedHost& host = app.host;
    // The totals of an earlier closing, stored before the row came.
    ASSERT_NE(app.Show<Form34>("Form34"), nullptr) << host.LastMessage();
    app.windows.UnloadAll();
    app.windows.Collect();
    host.ClearRecord();
    Database::Open(app.file)->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
           VALUES ('250630120000', 1, '2025-06-30', '倉庫賃借料', '725', '101', 5000, 5000, 0))");
    QtWindow* closing = app.Show<Form34>("Form34");
    ASSERT_NE(closing, nullptr) << host.LastMessage();
    ASSERT_EQ(host.Messages().size(), 1u);
    const ScriptedHost::Message refusal = host.Messages().front();
    EXPECT_EQ(refusal.text,
              "次の勘定科目の仕訳を集計できません。\n勘定科目「725 賃借料」は使用していない勘定科目です（仕訳1行）\n"
              "導入初期設定の期首残高設定で「使用」にしてから、やり直してください。\n集計結果は前回のままです。");
    EXPECT_EQ(host.BeepCount(), 1);
    app.windows.Find<Form34>("Form34")->SSTab1.UserSelectTab(1);  // 合計残高試算表
    QApplication::processEvents();
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath("closing_out_of_use_refused.png")));
    SaveShownMessage(refusal, "closing_out_of_use_refused_message.png");

    ASSERT_NE(PutInUseInTheSetupWindow(app, "725"), nullptr) << host.LastMessage();
    closing->activateWindow();
    QApplication::setActiveWindow(closing);
    ExpectTheTrialBalanceOfTheJournal(app, closing);
    Child<QListView>(closing, "List3")->scrollToBottom();  // down to the totals line
    QApplication::processEvents();
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath("closing_out_of_use_trial_balance.png")));
}

// A journal row the totals cannot count (a file of an earlier version, a hand-edited one): the
// closing window opens on the stored totals and counts the row; the journal window recalls it
// with its amount, and once it is given what it lacks and updated, 決算処理 counts it and the
// trial balance shows the journal's sums. `name` names the pictures.
struct UncountedRow {
    const char* name;
    const char* date;   // SQL literal
    const char* debit;  // SQL literal
    const char* told;   // the refusal
    // On the recalled voucher in the journal window: what it shows, then what the user gives it.
    std::function<void(QtWindow* entry)> expectRecalled, mend;
};

void ExpectTheJournalWindowMendsIt(const UncountedRow& row) {
    SampleWindows app(row.name);
    ScriptedHost& host = app.host;
    Database::Open(app.file)->Execute(
        std::string(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金",
                       "決算仕訳") VALUES ('250630120000', 1, )") +
        row.date + ", '保険料の手入力', " + row.debit + ", '101', 5000, 5000, 0)");
    QtWindow* closing = app.Show<Form34>("Form34");
    ASSERT_NE(closing, nullptr) << host.LastMessage();
    ASSERT_EQ(host.Messages().size(), 1u);
    const ScriptedHost::Message refusal = host.Messages().front();
    EXPECT_EQ(refusal.text, std::string(row.told) + "集計結果は前回のままです。");
    const std::string prefix = row.name;
    SaveShownMessage(refusal, QString::fromStdString(prefix + "_refused_message.png"));

    QtWindow* entry = app.Show<Form9>("Form9");
    ASSERT_NE(entry, nullptr) << host.LastMessage();
    Click(Child<QPushButton>(entry, "Command1(4)"));  // 編集
    ClickLine(Child<QListView>(entry, "List2"), QString::fromUtf8("保険料の手入力"));
    EXPECT_EQ(Child<QLineEdit>(entry, "Text8(0)")->text(), QString::fromUtf8("5,000"));
    row.expectRecalled(entry);
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath(QString::fromStdString(prefix + "_recalled.png"))));
    row.mend(entry);
    TypeInto(Child<QLineEdit>(entry, "Text1(9)"), QString());  // leave the box
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(2)"));  // 更新
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(Database::Open(app.file)
                  ->QueryValue(R"(SELECT "日付" || ' ' || "借方コード" || ' ' || "入金" || ' ' || "貸方コード" FROM "T_仕訳"
                                  WHERE "摘要" = '保険料の手入力')")
                  .Text(),
              "2025-06-30 727 5000 101");

    closing->activateWindow();
    QApplication::setActiveWindow(closing);
    ExpectTheTrialBalanceOfTheJournal(app, closing);
    Child<QListView>(closing, "List3")->scrollToBottom();
    QApplication::processEvents();
    EXPECT_TRUE(closing->grabDesignArea().save(qt_test::ArtifactPath(QString::fromStdString(prefix + "_trial_balance.png"))));
}

TEST(VoucherGridRulesQt, TheClosingWindowCountsARowWithoutAnAccountUntilTheJournalWindowGivesItOne) {
    ExpectTheJournalWindowMendsIt(
        {"closing_without_account", "'2025-06-30'", "''",
         "次の勘定科目の仕訳を集計できません。\n借方または貸方に勘定科目のない仕訳があります（仕訳1行）\n"
         "仕訳入力でその伝票を呼び出して勘定科目を入力し、更新してから、やり直してください。\n",
         [](QtWindow* entry) { EXPECT_EQ(Child<QComboBox>(entry, "Combo1(0)")->currentText(), QString()); },
         [](QtWindow* entry) { TypeInto(Child<QComboBox>(entry, "Combo1(0)"), QString::fromUtf8("保険料")); }});
}

// A row without a date stands at the top of the journal window's list; recalled, its date boxes
// stand empty until a date is given. A row dated before the period (a file of an earlier
// version) stands there too; recalled with its own date, it is given one in the period.
TEST(VoucherGridRulesQt, TheClosingWindowCountsARowWithoutADateUntilTheJournalWindowGivesItOne) {
    const UncountedRow rows[] = {
        {"closing_without_date", "NULL", "'727'",
         "次の仕訳を集計できません。\n日付のない仕訳があります（仕訳1行）\n"
         "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから、やり直してください。\n",
         [](QtWindow* entry) {
             EXPECT_EQ(Child<QComboBox>(entry, "Combo2(0)")->currentText(), QString::fromUtf8("年"));
             EXPECT_EQ(Child<QComboBox>(entry, "Combo1(0)")->currentText(), QString::fromUtf8("保険料"));
         },
         [](QtWindow* entry) {
             TypeInto(Child<QComboBox>(entry, "Combo2(0)"), QString::fromUtf8("2025年"));
             TypeInto(Child<QComboBox>(entry, "Combo2(1)"), QString::fromUtf8("06月"));
             TypeInto(Child<QComboBox>(entry, "Combo2(2)"), QString::fromUtf8("30日"));
         }},
        {"closing_before_period", "'2024-06-30'", "'727'",
         "次の仕訳を集計できません。\n会計期間（2025/04/01～2026/03/31）より前の日付の仕訳があります（仕訳1行）\n"
         "仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、削除してから、やり直してください。\n",
         [](QtWindow* entry) {
             EXPECT_EQ(Child<QComboBox>(entry, "Combo2(0)")->currentText(), QString::fromUtf8("2024年"));
         },
         [](QtWindow* entry) { TypeInto(Child<QComboBox>(entry, "Combo2(0)"), QString::fromUtf8("2025年")); }},
    };
    for (const UncountedRow& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectTheJournalWindowMendsIt(row);
    }
}

// A late voucher of the previous period typed into this one: refused by the journal window,
// named with the period, nothing stored; one of the next period, asked about and stored.
TEST(VoucherGridRulesQt, TheJournalWindowRefusesAVoucherBeforeThePeriod) {
    SampleWindows app("journal_before_period");
    ScriptedHost& host = app.host;
    const std::int64_t before = app.Rows("T_仕訳");
    QtWindow* entry = app.ShowJournalForEdit();
    ASSERT_NE(entry, nullptr) << host.LastMessage();
    auto date = [entry](const char* year, const char* month, const char* day) {
        TypeInto(Child<QComboBox>(entry, "Combo2(0)"), QString::fromUtf8(year));
        TypeInto(Child<QComboBox>(entry, "Combo2(1)"), QString::fromUtf8(month));
        TypeInto(Child<QComboBox>(entry, "Combo2(2)"), QString::fromUtf8(day));
    };
    date("2025年", "03月", "31日");
    TypeLine(entry, 0, "消耗品", "消耗品費", "現金", "2000");
    host.ClearRecord();
    Click(Child<QPushButton>(entry, "Command1(1)"));  // 登録
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LastMessage(), "日付が会計期間（2025/04/01～2026/03/31）より前のため、登録できません\n"
                                  "会計期間より前の日付の伝票は、前期のファイルで入力してください");
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    EXPECT_TRUE(entry->grabDesignArea().save(qt_test::ArtifactPath("journal_before_period_refused.png")));
    SaveShownMessage(host.Messages().back(), "journal_before_period_refused_message.png");

    date("2026年", "04月", "01日");
    host.ClearRecord();
    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(entry, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), "日付が会計期間（2025/04/01～2026/03/31）の外です\n登録します　よろしいですか？");
    EXPECT_EQ(app.Rows("T_仕訳"), before + 1);
}

// The tax settlement beside a row without a date: refused with the totals' count, nothing posted.
TEST(VoucherGridRulesQt, TheSettlementPostsNothingBesideARowWithoutADate) {
    SampleWindows app("settlement_without_date");
    ScriptedHost& host = app.host;
    QtWindow* closing = app.ShowClosingVouchers();
    ASSERT_NE(closing, nullptr) << host.LastMessage();
    Database::Open(app.file)->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
           VALUES ('250630120000', 1, NULL, '売上の手入力', '112', '311', 10000, 10000, 0))");
    const std::int64_t before = app.Rows("T_仕訳");
    host.ClearRecord();
    Click(Child<QPushButton>(closing, "Command1(5)"));  // 消費税精算仕訳登録
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LastMessage(), "次の仕訳を集計できません。\n日付のない仕訳があります（仕訳1行）\n"
                                  "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから、やり直してください。\n"
                                  "仕訳は登録していません。");
    EXPECT_EQ(host.Messages().back().title, "精算仕訳自動作成");
    EXPECT_EQ(app.Rows("T_仕訳"), before);
    SaveShownMessage(host.Messages().back(), "settlement_without_date_refused_message.png");
}

}  // namespace
}  // namespace zorv::qt
