// The setup window and the bank master used as a bookkeeper would on the sample company: the
// changes that would make the books wrong are refused with the file untouched, and after every
// change they accept the opening balances still balance, the cash book still opens with the
// cash account's balance, and the journal window still takes a deposit line at every company
// bank account. An account and the opening cash and deposits it moves are stored together or
// not at all, and the tax-rate table is rewritten whole or refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "journal/code_lookup.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "setup_fixture.h"
#include "shell/menu_fixture.h"

namespace zorv::testing {
namespace {

class BooksStayWholeTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        sample_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", sample_);
        Shared().CurrentDatabasePath = sample_;
        book_ = Database::Open(sample_);
        host_.SetNow(DateTime{{2026, 3, 31}, 10, 0, 0});
    }
    void TearDown() override {
        book_.reset();
        SetupWindowTest::TearDown();
    }

    void ExpectTheBooksWhole() {
        // The opening balances of the accounts in use: both sides equal.
        EXPECT_EQ(book_->QueryValue(R"(SELECT sum("期首残高") FROM "Q_使用勘定科目表" WHERE "借貸区分" = 0)").Int64(),
                  book_->QueryValue(R"(SELECT sum("期首残高") FROM "Q_使用勘定科目表" WHERE "借貸区分" = 1)").Int64());
        // The cash book reads the account its look-up finds and opens with 期首現金残高.
        auto chart = book_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
        const std::string cash = LookupAccountCode(*chart, "現金");
        EXPECT_EQ(book_->QueryValue(R"(SELECT "期首現金残高" FROM "会計設定")").Int64(),
                  book_->QueryValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {cash}).Int64());
        // A deposit line at each company bank account passes the journal window's check.
        auto companyBanks = book_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        auto branches = book_->OpenRecordset("Q_使用銀行支店", RecordsetType::Snapshot);
        auto banks = book_->OpenRecordset("Q_使用銀行", RecordsetType::Snapshot);
        auto accounts = book_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        CodeLookupSources sources{chart.get(), companyBanks.get(), branches.get(), banks.get()};
        for (; !accounts->Eof(); accounts->MoveNext())
            EXPECT_FALSE(LineBankRefused(sources, accounts->Text("種別"), "売上高", accounts->Text("銀行名"),
                                         accounts->Text("支店名")))
                << accounts->Text("銀行名") << " " << accounts->Text("支店名");
    }
    // The line of the master account list that shows `code`.
    static int LineOf(const ListBox& list, const std::string& code) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).rfind(code + " ", 0) == 0) return i;
        ADD_FAILURE() << code;
        return -1;
    }
    // A refused action: its message, the file as it was.
    template <class Action>
    void ExpectRefused(Action action, const std::string& message) {
        SCOPED_TRACE(message);
        const std::string before = ReadFileBytes(sample_);
        host_.ClearRecord();
        action();
        EXPECT_EQ(host_.LastMessage(), message);
        EXPECT_TRUE(ReadFileBytes(sample_) == before) << "the file changed";
    }

    std::int64_t Number(const std::string& sql) { return book_->QueryValue(sql).Int64(); }
    std::int64_t Opening(const std::string& code) {
        return book_->QueryValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code})
            .Int64();
    }
    std::int64_t StoredDeposits() { return Number(R"(SELECT "期首預金残高" FROM "会計設定")"); }

    std::string sample_;
    std::shared_ptr<Database> book_;
};

TEST_F(BooksStayWholeTest, TheChartOfAccountsAndTheBankMaster) {
    ExpectTheBooksWhole();
    Form31& form = windows_->Show<Form31>("Form31");
    form.Command5[0].UserClick();
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    auto pick = [&](const std::string& code) { form.List2.UserSelect(LineOf(form.List2, code)); };
    auto press = [&](int button) { form.Command2[button].UserClick(); };

    pick("101");
    form.Text5[0].setText("109");
    ExpectRefused([&] { press(0); }, "勘定科目名「現金」は登録済みです（コード 101）");
    pick("501");
    form.Check2[0].setValue(CheckBox::Unchecked);
    ExpectRefused([&] { press(1); }, "勘定科目「売上高」は仕訳で使われているため使用をやめることはできません");
    pick("234");
    ExpectRefused([&] { press(2); }, "勘定科目「敷金」は期首残高があるため削除できません");
    pick("732");
    ExpectRefused([&] { press(2); }, "勘定科目「減価償却費」は減価償却費の仕訳作成がこの名前で探すため削除できません");

    // A petty-cash account modelled on 現金, a renamed expense, an account taken out of use.
    pick("101");
    form.Text5[0].setText("109");
    form.Text5[1].setEnabled(true);
    form.Text5[1].setText("小口現金");
    form.Text5[2].setText("0");
    host_.QueueAnswer(MsgResult::Yes);
    press(0);
    EXPECT_EQ(book_->QueryValue(R"(SELECT "勘定科目名" FROM "T_勘定科目" WHERE "勘定科目コード" = '109')").Text(), "小口現金");
    ExpectTheBooksWhole();
    pick("735");
    form.Text5[1].setText("雑費用");
    press(1);
    pick("142");  // 立替金: no lines, no balance
    form.Check2[0].setValue(CheckBox::Unchecked);
    press(1);
    EXPECT_EQ(book_->QueryValue(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目コード" = '142')").Int64(), 0);
    EXPECT_EQ(book_->QueryValue(R"(SELECT "勘定科目名" FROM "T_勘定科目" WHERE "勘定科目コード" = '735')").Text(), "雑費用");
    ExpectTheBooksWhole();

    // The bank master: 0009 becomes 9009; the branch 八重洲口 of みずほ stays while the books use it.
    Form11& bank = static_cast<Form11&>(*OpenBankMaster(*windows_, sample_));
    ASSERT_EQ(book_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "銀行コード" = '0009')").Int64(), 279);
    for (int i = 0; i < bank.List1.ListCount(); ++i)
        if (bank.List1.List(i).rfind("0009 ", 0) == 0) bank.List1.UserSelect(i);
    bank.Text1[0].UserEdit("9009");
    bank.Command1[0].UserClick();
    EXPECT_EQ(book_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "銀行コード" = '9009')").Int64(), 279);
    EXPECT_EQ(book_->QueryValue(R"(SELECT count(*) FROM "Q_仕訳台帳" WHERE "銀行コード" <> '' AND "銀行名" IS NULL)").Int64(),
              0);
    ExpectTheBooksWhole();

    const std::int64_t yaesu = book_->QueryValue(R"(SELECT rid FROM "Q_支店コードﾏｽﾀｰ" WHERE "支店コード" = '0001026')").Int64();
    auto branches = book_->OpenRecordset("Q_支店コードﾏｽﾀｰ", RecordsetType::Snapshot);
    int line = 0;
    for (; !branches->Eof() && branches->Int64("rid") != yaesu; branches->MoveNext()) ++line;
    bank.List2.UserSelect(line);
    ExpectRefused([&] { bank.Command2[2].UserClick(); },
                  "「八重洲口」は取引銀行「みずほ 八重洲口 当座預金」、仕訳で使われているため削除できません");
    bank.List2.UserSelect(line);
    bank.Text2[0].UserEdit("926");
    bank.Command2[0].UserClick();
    EXPECT_EQ(book_->QueryValue(R"(SELECT "支店名" FROM "Q_取引銀行" WHERE "支店コード" = '0001926')").Text(), "八重洲口");
    ExpectTheBooksWhole();
}

TEST_F(BooksStayWholeTest, AnAccountAndTheOpeningDepositsItMovesAreStoredTogetherOrNotAtAll) {
    Form31& form = windows_->Show<Form31>("Form31");
    form.Command5[0].UserClick();
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    ASSERT_EQ(StoredDeposits(), 7630000);
    ASSERT_EQ(Number(R"(SELECT "期首現金残高" FROM "会計設定")"), 320000);
    ASSERT_EQ(form.Text7[2].Text(), "7,630,000");
    const std::string countAccounts = R"(SELECT count(*) FROM "T_勘定科目")";
    const std::int64_t accounts = Number(countAccounts);
    auto edit = [&](const std::string& pick, const char* code, const char* name, const char* amount) {
        form.List2.UserSelect(LineOf(form.List2, pick));
        form.Text5[0].setText(code);
        form.Text5[1].setText(name);
        form.Text5[2].setText(amount);
        form.Check2[0].setValue(CheckBox::Checked);
        form.UserFocus(form.Text5[2]);
    };

    // 普通預金 at the largest amount an account holds: the deposits no longer fit 期首預金残高.
    // 登録 of a new deposit account is refused the same way, before its question.
    const std::string tooMuch =
        "預金の期首残高の合計が記録できる金額（2,147,483,647円）を超えます。\n変更は保存されていません。";
    edit("103", "103", "普通預金", "2,147,483,647");
    ExpectRefused([&] { form.Command2[1].UserClick(); }, tooMuch);
    EXPECT_EQ(form.ActiveControl(), &form.Text5[2]);
    edit("103", "106", "別段預金", "2,140,000,000");
    ExpectRefused([&] { form.Command2[0].UserClick(); }, tooMuch);
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(form.ActiveControl(), &form.Text5[2]);
    EXPECT_EQ(Opening("103"), 5480000);
    EXPECT_EQ(StoredDeposits(), 7630000);
    EXPECT_EQ(Number(countAccounts), accounts);
    EXPECT_EQ(form.Text7[2].Text(), "7,630,000");

    // Within the limit the account and the deposits are stored, and shown.
    edit("103", "103", "普通預金", "2,005,480,000");
    host_.ClearRecord();
    form.Command2[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Opening("103"), 2005480000);
    EXPECT_EQ(StoredDeposits(), 2007630000);
    EXPECT_EQ(form.Text7[2].Text(), "2,007,630,000");
    EXPECT_EQ(form.Text7[3].Text(), "2,007,950,000");

    // The settings record refuses its write: the account keeps its opening balance too.
    book_->Execute(
        R"(CREATE TRIGGER refuse BEFORE UPDATE ON "会計設定" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    edit("103", "103", "普通預金", "5,480,000");
    const std::string before = ReadFileBytes(sample_);
    host_.ClearRecord();
    form.Command2[1].UserClick();
    EXPECT_NE(host_.LastMessage().find("変更は保存されていません"), std::string::npos) << host_.LastMessage();
    EXPECT_TRUE(ReadFileBytes(sample_) == before) << "the file changed";
    EXPECT_EQ(Opening("103"), 2005480000);
    EXPECT_EQ(StoredDeposits(), 2007630000);
    EXPECT_EQ(form.Text7[2].Text(), "2,007,630,000");
    EXPECT_NE(form.List2.List(LineOf(form.List2, "103")).find("2,005,480,000"), std::string::npos);
    book_->Execute("DROP TRIGGER refuse");
    edit("103", "103", "普通預金", "5,480,000");
    form.Command2[1].UserClick();
    EXPECT_EQ(Opening("103"), 5480000);
    EXPECT_EQ(StoredDeposits(), 7630000);
    ExpectTheBooksWhole();
}

// A company bank account is kept in the account its deposit kind names (in the sample 通知預金,
// 104, is out of use): the bank tab registers no account of such a kind and changes none to it,
// and the chart tab keeps that account in use while such an account exists.
TEST_F(BooksStayWholeTest, ACompanyBankAccountIsKeptOnlyInADepositAccountInUse) {
    Form31& form = windows_->Show<Form31>("Form31");
    form.Command5[0].UserClick();
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    const std::string countBanks = R"(SELECT count(*) FROM "T_取引銀行")";
    auto fill = [&](const char* kind) {
        form.Combo2[0].UserEdit("みずほ");
        form.Combo2[1].UserEdit("八重洲口");
        form.Combo2[2].UserEdit(kind);
        form.Text3[0].UserEdit("1,000,000");
    };
    struct Case {
        const char* what;
        int line;  // the account picked first; -1 none
        int button;
        const char* action;
    };
    const Case cases[] = {
        {"登録 of a 通知預金 account", -1, 1, "登録"},
        {"更新 of the 当座預金 account to 通知預金", 1, 0, "更新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.line >= 0) form.List7.UserSelect(c.line);
        fill("通知預金");
        ExpectRefused([&] { form.Command8[c.button].UserClick(); },
                      std::string("勘定科目「通知預金」（コード 104）は使用していない勘定科目です\n"
                                  "「期首残高設定」タブの総勘定科目リストでこの勘定科目を選び、「使用」にして更新してから、"
                                  "もう一度") +
                          c.action + "してください\n取引銀行は" + c.action + "していません");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl(), &form.Combo2[2]);
        EXPECT_EQ(Number(countBanks), 2);
    }

    // 104 put in use on the chart: the account is registered, and 104 stays in use.
    form.List2.UserSelect(LineOf(form.List2, "104"));
    form.Check2[0].setValue(CheckBox::Checked);
    form.Command2[1].UserClick();
    fill("通知預金");
    host_.ClearRecord();
    form.Command8[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Number(countBanks), 3);
    form.List2.UserSelect(LineOf(form.List2, "104"));
    form.Check2[0].setValue(CheckBox::Unchecked);
    ExpectRefused([&] { form.Command2[1].UserClick(); },
                  "勘定科目「通知預金」は取引銀行で使われているため使用をやめることはできません");
    EXPECT_EQ(Number(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目コード" = '104')"), 1);
    ExpectTheBooksWhole();
}

TEST_F(BooksStayWholeTest, TheRateTableIsRewrittenWholeOrRefused) {
    auto rates = [&] {
        return book_->QueryValue(R"(SELECT group_concat("日付" || ' ' || "税率", ', ') FROM "Q_消費税率")")
            .Text();
    };
    const std::string stored = "1989-04-01 3, 1997-04-01 5, 2014-04-01 8, 2019-10-01 10";
    ASSERT_EQ(rates(), stored);
    Form31& form = windows_->Show<Form31>("Form31");
    form.Command5[0].UserClick();
    form.SSTab1.UserSelectTab(Form31::kTaxPage);
    auto press = [&] { form.Command4[3].UserClick(); };
    auto clear = [&](int row) {
        for (ComboBox* box : {&form.Combo14[row], &form.Combo15[row], &form.Combo16[row]}) box->setText("");
        for (TextBox* box : {&form.Text2[row], &form.Text12[row]}) box->setText("");
    };

    // A year cleared above a filled row: that row's message, the focus on its year.
    for (int row : {0, 2}) {
        const std::string year = form.Combo14[row].Text();
        form.Combo14[row].setText("");
        ExpectRefused(press,
                      std::to_string(row + 1) +
                          "行目の実施年月日または税率が正しくありません。消費税率表は更新していません。");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl(), &form.Combo14[row]);
        EXPECT_EQ(rates(), stored);
        form.Combo14[row].setText(year);
    }

    // The last row's year cleared: the row still holds its date and rate, and is refused.
    form.Combo14[3].setText("");
    ExpectRefused(press, "4行目の実施年月日または税率が正しくありません。消費税率表は更新していません。");
    EXPECT_EQ(form.ActiveControl(), &form.Combo14[3]);
    EXPECT_EQ(rates(), stored);

    // Every row emptied: a table without a rate is refused.
    for (int row = 0; row < Form31::kRateRows; ++row) clear(row);
    ExpectRefused(press, "消費税率表に税率が1行もなくなるため、消費税率表は更新していません。");
    EXPECT_EQ(form.ActiveControl(), &form.Combo14[0]);
    EXPECT_EQ(rates(), stored);
}

// A row of the rate table that holds anything is taken whole or refused as that row's wrong
// row, the focus on the box to mend; two rows of one date are refused; a wholly empty row below
// the last filled one ends the table. After an update the table shows the rates as stored.
TEST_F(BooksStayWholeTest, TheRateTableTakesWholeRowsOnlyAndShowsWhatItStored) {
    const std::string sample = "1989-04-01 3, 1997-04-01 5, 2014-04-01 8, 2019-10-01 10";
    auto rates = [&] {
        return book_->QueryValue(R"(SELECT group_concat("日付" || ' ' || "税率", ', ') FROM "Q_消費税率")")
            .Text();
    };
    enum Box { kYear, kMonth, kDay, kRate, kSimplified };
    struct Edit {
        int row;
        Box box;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        std::string message;  // empty: stored
        int focusRow;
        Box focusBox;
        std::string stored;  // the table afterwards
    };
    auto wrongRow = [](int row) {
        return std::to_string(row) + "行目の実施年月日または税率が正しくありません。消費税率表は更新していません。";
    };
    const std::vector<Edit> fifthRow8 = {
        {4, kYear, "2019年"}, {4, kMonth, "10月"}, {4, kDay, "01日"}, {4, kRate, "8"}};
    const Case cases[] = {
        {"the last row's year cleared", {{3, kYear, ""}}, wrongRow(4), 3, kYear, sample},
        {"a rate cleared, the year kept", {{1, kRate, ""}}, wrongRow(2), 1, kRate, sample},
        {"a month cleared", {{2, kMonth, ""}}, wrongRow(3), 2, kMonth, sample},
        {"a day that is no calendar day", {{2, kDay, "31日"}}, wrongRow(3), 2, kDay, sample},
        {"a second rate from 2019-10-01", fifthRow8,
         "4行目と5行目の実施年月日が同じです。消費税率表は更新していません。", 4, kYear, sample},
        {"the last row wholly emptied",
         {{3, kYear, ""}, {3, kMonth, ""}, {3, kDay, ""}, {3, kRate, ""}},
         "", 0, kYear, "1989-04-01 3, 1997-04-01 5, 2014-04-01 8"},
        {"a rate dated before the others, in the last row",
         {{4, kYear, "1985年"}, {4, kMonth, "4月"}, {4, kDay, "1日"}, {4, kRate, "2"}},
         "", 0, kYear, "1985-04-01 2, " + sample},
        // A year is one of the years a date is entered in: 「19」 is no year 0019.
        {"a year of two digits", {{3, kYear, "19年"}}, wrongRow(4), 3, kYear, sample},
        {"the year before the first", {{3, kYear, "1899年"}}, wrongRow(4), 3, kYear, sample},
        {"the year after the last", {{3, kYear, "3000年"}}, wrongRow(4), 3, kYear, sample},
        {"the first year",
         {{4, kYear, "1900年"}, {4, kMonth, "1月"}, {4, kDay, "1日"}, {4, kRate, "1"}},
         "", 0, kYear, "1900-01-01 1, " + sample},
        {"the last year",
         {{4, kYear, "2999年"}, {4, kMonth, "12月"}, {4, kDay, "31日"}, {4, kRate, "12"}},
         "", 0, kYear, sample + ", 2999-12-31 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        book_->Execute(R"(DELETE FROM "T_消費税率")");
        book_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES
            ('1989-04-01', 3), ('1997-04-01', 5), ('2014-04-01', 8), ('2019-10-01', 10))");
        Form31& form = windows_->Show<Form31>("Form31");
        form.Command5[0].UserClick();
        form.SSTab1.UserSelectTab(Form31::kTaxPage);
        auto box = [&](int row, Box which) -> Control& {
            switch (which) {
                case kYear: return form.Combo14[row];
                case kMonth: return form.Combo15[row];
                case kDay: return form.Combo16[row];
                case kRate: return form.Text2[row];
                default: return form.Text12[row];
            }
        };
        for (const Edit& e : c.edits) {
            if (auto* combo = dynamic_cast<ComboBox*>(&box(e.row, e.box)))
                combo->setText(e.text);
            else
                static_cast<TextBox&>(box(e.row, e.box)).setText(e.text);
        }
        host_.ClearRecord();
        form.Command4[3].UserClick();
        EXPECT_EQ(rates(), c.stored);
        if (c.message.empty()) {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            // The screen shows the table as stored: in date order, the rows below it empty.
            std::string shown;
            for (int row = 0; row < Form31::kRateRows; ++row) {
                if (form.Combo14[row].Text().empty()) {
                    EXPECT_EQ(form.Combo15[row].Text() + form.Combo16[row].Text() + form.Text2[row].Text(), "");
                    continue;
                }
                shown += (shown.empty() ? "" : ", ") + form.Combo14[row].Text().substr(0, 4) + "-" +
                         form.Combo15[row].Text().substr(0, 2) + "-" + form.Combo16[row].Text().substr(0, 2) +
                         " " + form.Text2[row].Text();
            }
            EXPECT_EQ(shown, c.stored);
        } else {
            EXPECT_EQ(host_.LastMessage(), c.message);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(form.ActiveControl(), &box(c.focusRow, c.focusBox));
        }
        form.Unload();
        windows_->Collect();
    }
}

// The screen shows the first five rates of the table, in date order. A table of more rows (older
// rates added from outside the program) is not rewritten from the screen, whatever it holds: the
// rows below would be deleted unseen, the last of them the rate in force. Refused, naming them.
TEST_F(BooksStayWholeTest, ARateTableLongerThanTheScreenIsNotRewrittenFromIt) {
    auto rates = [&] {
        return book_->QueryValue(R"(SELECT group_concat("日付" || ' ' || "税率", ', ') FROM "Q_消費税率")")
            .Text();
    };
    const std::string sample = "1989-04-01 3, 1997-04-01 5, 2014-04-01 8, 2019-10-01 10";
    struct Case {
        const char* what;
        const char* older;  // rows added before the sample's
        bool typed;         // the first rate changed on the screen
        std::string message;
    };
    const Case cases[] = {
        {"six rows, nothing typed", "('1985-04-01', 2), ('1987-04-01', 2)", false,
         "消費税率表の税率は6行ありますが、画面に表示できるのは5行までです。"
         "表示されていない1行を消さないため、消費税率表は更新していません。"},
        {"seven rows, a rate typed", "('1983-04-01', 1), ('1985-04-01', 2), ('1987-04-01', 2)", true,
         "消費税率表の税率は7行ありますが、画面に表示できるのは5行までです。"
         "表示されていない2行を消さないため、消費税率表は更新していません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        book_->Execute(R"(DELETE FROM "T_消費税率")");
        book_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES
            ('1989-04-01', 3), ('1997-04-01', 5), ('2014-04-01', 8), ('2019-10-01', 10))");
        book_->Execute(std::string(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES )") + c.older);
        const std::string stored = rates();
        Form31& form = windows_->Show<Form31>("Form31");
        form.Command5[0].UserClick();
        form.SSTab1.UserSelectTab(Form31::kTaxPage);
        ASSERT_EQ(form.Combo14[4].Text().empty(), false);
        if (c.typed) form.Text2[0].setText("4");
        ExpectRefused([&] { form.Command4[3].UserClick(); }, c.message);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(rates(), stored);
        EXPECT_NE(stored.find(sample), std::string::npos);
        form.Unload();
        windows_->Collect();
    }
}

// A company bank account is kept in the account its deposit kind names. A kind with no account
// of its name in the chart (別段預金 added to 預金種別) is refused at 登録 and 更新 as a kind whose
// account is out of use is, naming the account, the focus on the kind; once the account is
// registered and in use, the kind is taken.
TEST_F(BooksStayWholeTest, ADepositKindWithoutAnAccountOfItsNameIsRefusedUntilTheAccountIsThere) {
    book_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('別段預金'))");
    Form31& form = windows_->Show<Form31>("Form31");
    form.Command5[0].UserClick();
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    const std::string banks = R"(SELECT group_concat("支店コード" || ' ' || "種別" || ' ' || "期首残高", ', ')
                                   FROM (SELECT * FROM "T_取引銀行" ORDER BY rid))";
    const std::string before = book_->QueryValue(banks).Text();
    auto fill = [&](const char* amount) {
        form.Combo2[0].UserEdit("みずほ");
        form.Combo2[1].UserEdit("八重洲口");
        form.Combo2[2].UserEdit("別段預金");
        form.Text3[0].UserEdit(amount);
    };
    struct Case {
        int line;  // the account picked first; -1 none
        int button;
        const char* action;
    };
    for (const Case& c : {Case{-1, 1, "登録"}, Case{1, 0, "更新"}}) {
        SCOPED_TRACE(c.action);
        if (c.line >= 0) form.List7.UserSelect(c.line);
        fill("1,000,000");
        ExpectRefused([&] { form.Command8[c.button].UserClick(); },
                      std::string("勘定科目「別段預金」が登録されていません\n"
                                  "「期首残高設定」タブの総勘定科目リストでこの名前の勘定科目を登録してから、もう一度") +
                          c.action + "してください\n取引銀行は" + c.action + "していません");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl(), &form.Combo2[2]);
        EXPECT_EQ(book_->QueryValue(banks).Text(), before);
    }

    // 106 別段預金 registered in use on the chart, modelled on 普通預金: both are taken.
    form.List2.UserSelect(LineOf(form.List2, "103"));
    form.Text5[0].setText("106");
    form.Text5[1].setEnabled(true);
    form.Text5[1].setText("別段預金");
    form.Text5[2].setText("0");
    form.Check2[0].setValue(CheckBox::Checked);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command2[0].UserClick();
    ASSERT_EQ(Number(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目名" = '別段預金')"), 1);
    host_.ClearRecord();
    fill("1,000,000");
    form.Command8[1].UserClick();
    form.List7.UserSelect(2);
    fill("1,200,000");
    form.Command8[0].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(book_->QueryValue(banks).Text(), before + ", 0001026 別段預金 1200000");
    ExpectTheBooksWhole();
}

}  // namespace
}  // namespace zorv::testing
