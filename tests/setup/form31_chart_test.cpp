// The setup window's tab "期首残高設定": the master and used account lists with the chosen
// balance column, the edit row with its leave checks, "登録", "更新" and "削除", the credit-side
// copy rebuilt with every change, and the opening cash and deposit totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/menu_fixture.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

// The fixture's chart in list order: 111 現金, 112 普通預金, 121 売掛金, 211 買掛金, 311 資本金
// (not in use), 411 売上, 511 仕入, 611 給与手当, 711 固定資産売却益, 811 諸口.
constexpr int kCashLine = 0, kReceivablesLine = 2, kSalesLine = 5, kLastLine = 9;

class Form31ChartTest : public Form31Fixture {
  protected:
    Form31& Open() {
        Form31& form = Form31Fixture::Open();
        form.SSTab1.UserSelectTab(Form31::kAccountsPage);
        return form;
    }
    Form31& OpenForEdit() {
        Form31& form = Open();
        form.Command5[0].UserClick();
        return form;
    }
    std::string Account(const std::string& code, const std::string& field) {
        Value v = db_->QueryValue("SELECT \"" + field + "\" FROM \"T_勘定科目\" WHERE \"勘定科目コード\" = ?",
                                  {code});
        return v.IsNull() ? "(null)" : v.Text();
    }
    // The credit-side copy holds exactly the master's seven fields, one row per account.
    void ExpectCopyEqualsMaster() {
        const std::string master =
            R"(SELECT "勘定科目コード", "勘定科目名", "消費税", "簡易課税", "大分類", "中分類", "小分類" FROM "T_勘定科目")";
        const std::string copy =
            R"(SELECT "勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2", "中分類2", "小分類2" FROM "T_勘定科目2")";
        EXPECT_EQ(Count("T_勘定科目2"), Count("T_勘定科目"));
        EXPECT_EQ(db_->QueryValue("SELECT count(*) FROM (" + master + " EXCEPT " + copy + ")").Int64(), 0);
        EXPECT_EQ(db_->QueryValue("SELECT count(*) FROM (" + copy + " EXCEPT " + master + ")").Int64(), 0);
    }
    // The edit row as the user fills it: picked line, then code, name and amount typed in.
    void Pick(int line) { form_->List2.UserSelect(line); }
    void Type(int box, const std::string& text) {
        form_->UserFocus(form_->Text5[box]);
        form_->Text5[box].UserEdit(text);
    }
    void Press(int button, MsgResult answer = MsgResult::Yes) {
        host_.QueueAnswer(answer);
        form_->Command2[button].UserClick();
    }
    static std::string Line(const std::string& code, const std::string& nameField, const std::string& amount,
                            const char* mark) {
        return code + " " + nameField + " " + std::string(12 - amount.size(), ' ') + amount + mark;
    }
};

TEST_F(Form31ChartTest, BothListsShowTheChosenBalanceColumn) {
    db_->Execute(
        R"(UPDATE "T_勘定科目" SET "期首残高" = 1234567, "前年決算残高" = 2147483647 WHERE "勘定科目コード" = '111')");
    db_->Execute(
        R"(UPDATE "T_勘定科目" SET "予算管理" = -5000, "期首残高" = NULL, "前年決算残高" = -2147483648
                    WHERE "勘定科目コード" = '411')");
    Form31& form = Open();
    EXPECT_EQ(form.Label15.Caption(), "＜期首勘定科目、残高設定＞");
    ASSERT_EQ(form.List2.ListCount(), 10);
    EXPECT_EQ(form.List3.ListCount(), 9);  // 資本金 is not in use
    const std::string cash = "現金                ";
    EXPECT_EQ(form.List2.List(kCashLine), Line("111", cash, "1,234,567", " ○"));
    EXPECT_EQ(form.List3.List(kCashLine), Line("111", cash, "1,234,567", ""));
    EXPECT_EQ(form.List2.List(4), Line("311", "資本金              ", "0", "  "));
    EXPECT_EQ(form.List2.List(kSalesLine), Line("411", "売上                ", "", " ○"));  // no value: blank

    form.Option7[1].UserClick();
    EXPECT_EQ(form.Label15.Caption(), "＜過去の期末残高登録＞　前期");
    EXPECT_EQ(form.List3.List(4), "411 売上                 -2,147,483,648");
    EXPECT_EQ(form.List2.List(kCashLine), "111 " + cash + " 2,147,483,647 ○");  // whole: the line widens
    form.Option7[6].UserClick();
    EXPECT_EQ(form.Label15.Caption(), "＜予算登録＞　");
    EXPECT_EQ(form.List3.List(4), Line("411", "売上                ", "-5,000", ""));
}

TEST_F(Form31ChartTest, PickingALineLoadsTheEditRowAndTheChoiceKeepsItsAmount) {
    db_->Execute(
        R"(UPDATE "T_勘定科目" SET "期首残高" = 1500000, "相方有無" = 1, "消費税" = 1, "内容" = '売上の代金の未回収分'
                    WHERE "勘定科目コード" = '121')");
    Form31& form = Open();
    Pick(kReceivablesLine);
    EXPECT_EQ(form.Text5[0].Text(), "121");
    EXPECT_EQ(form.Text5[1].Text(), "売掛金");
    EXPECT_EQ(form.Text5[2].Text(), "1,500,000");
    EXPECT_TRUE(form.Option6[0].Value());
    EXPECT_EQ(form.Check2[2].Value(), CheckBox::Checked);
    EXPECT_EQ(form.Check2[1].Value(), CheckBox::Checked);
    EXPECT_EQ(form.Check2[3].Value(), CheckBox::Unchecked);
    EXPECT_EQ(form.Check2[0].Value(), CheckBox::Checked);
    EXPECT_EQ(form.Label6[0].Caption(), "資産の部 流動資産 売上債権");
    EXPECT_EQ(form.Label6[1].Caption(), "売上の代金の未回収分");
    form.Option7[1].UserClick();  // another column: the lists change, the edit row stays
    EXPECT_EQ(form.Text5[2].Text(), "1,500,000");
    EXPECT_EQ(form.List2.ListIndex(), -1);
}

TEST_F(Form31ChartTest, RegisterWritesTheAmountIntoTheChosenColumnAndCopiesThePickedClasses) {
    db_->Execute(R"(UPDATE "会計設定" SET "業種" = 2)");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "相方有無" = 1 WHERE "勘定科目コード" = '121')");
    struct Case {
        int choice;
        const char* code;
        const char* column;
    };
    const Case cases[] = {{0, "122", "期首残高"},
                          {1, "123", "前年決算残高"},
                          {3, "124", "前3決算残高"},
                          {6, "125", "予算管理"}};
    const char* amountColumns[] = {"期首残高",    "前年決算残高", "前2決算残高", "前3決算残高",
                                   "前4決算残高", "前5決算残高",  "予算管理",    "期末残高",
                                   "借方合計",    "貸方合計",     "期末貸借合計"};
    Form31& form = OpenForEdit();
    for (const Case& c : cases) {
        form.Option7[c.choice].UserClick();
        Pick(kReceivablesLine);
        Type(0, c.code);
        Type(1, std::string("受取手形") + c.code);
        Type(2, "1,500");
        form.Check2[2].setValue(
            CheckBox::Unchecked);  // the 相方 box is not read: the picked account's flag is
        form.Option6[1].UserClick();
        Press(0);
        EXPECT_EQ(host_.LastMessage(), "指定した勘定科目を登録します　よろしいですか？");
        EXPECT_EQ(host_.Messages().back().title, "勘定科目登録");
        for (const char* column : amountColumns)
            EXPECT_EQ(Account(c.code, column), std::string(column) == c.column ? "1500" : "0")
                << c.code << column;
        EXPECT_EQ(Account(c.code, "勘定科目名"), std::string("受取手形") + c.code);
        EXPECT_EQ(Account(c.code, "製造業勘定科目名"), std::string("受取手形") + c.code);
        EXPECT_EQ(Account(c.code, "標準勘定科目名"), "(null)");
        EXPECT_EQ(Account(c.code, "小分類"), "売上債権");
        EXPECT_EQ(Account(c.code, "相方有無"), "1");
        EXPECT_EQ(Account(c.code, "借貸区分"), "1");
        EXPECT_EQ(Account(c.code, "適用"), "1");  // ticked by the amount
        ExpectCopyEqualsMaster();
        // The same line again: the new account joined its class's run below it.
        EXPECT_EQ(form.List2.ListIndex(), kReceivablesLine);
        EXPECT_EQ(form.Text5[0].Text(), "121");
    }
    EXPECT_EQ(form.List2.ListCount(), 14);
    EXPECT_EQ(form.List3.ListCount(), 13);

    // No to the question writes nothing.
    Pick(kReceivablesLine);
    Type(0, "126");
    Press(0, MsgResult::No);
    EXPECT_EQ(Account("126", "勘定科目名"), "(null)");
    EXPECT_EQ(Count("T_勘定科目"), 14);
}

TEST_F(Form31ChartTest, UpdateStoresTheRowAndALockedNameStays) {
    db_->Execute(
        R"(UPDATE "T_勘定科目" SET "名称変更不可" = 1, "期首残高" = 100 WHERE "勘定科目コード" = '111')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 250 WHERE "勘定科目コード" = '112')");
    Form31& form = Open();
    EXPECT_EQ(form.Text7[3].Text(), "350");
    // Picked with editing off, the name box of a locked account is greyed; 編集 enables it
    // again, but 更新 still keeps the stored name.
    Pick(kCashLine);
    EXPECT_FALSE(form.Text5[1].Enabled());
    form.Command5[0].UserClick();
    EXPECT_TRUE(form.Text5[1].Enabled());
    Type(1, "現ナマ");
    Type(2, "1,000,000");
    Press(1);
    EXPECT_EQ(host_.LastMessage(), "勘定科目「現金」は期首現金残高と現金出納帳がこの名前で探すため名前を変えることはできません");
    EXPECT_EQ(Account("111", "期首残高"), "100");
    Type(1, "現金");
    Press(1);
    EXPECT_EQ(Account("111", "勘定科目名"), "現金");
    EXPECT_EQ(Account("111", "期首残高"), "1000000");
    // A cash account changed: the opening cash follows, in the settings record too.
    EXPECT_EQ(form.Text7[1].Text(), "1,000,000");
    EXPECT_EQ(form.Text7[2].Text(), "250");
    EXPECT_EQ(form.Text7[3].Text(), "1,000,250");
    EXPECT_EQ(Stored("期首現金残高"), "1000000");
    EXPECT_EQ(Stored("期首預金残高"), "250");

    // An unlocked account: name, side, flags and the chosen column.
    Pick(kSalesLine);
    Type(1, "売上高");
    form.Option7[2].UserClick();
    Pick(kSalesLine);
    Type(2, "-7,000");
    form.Check2[1].UserClick();
    form.Check2[2].UserClick();
    form.Option6[0].UserClick();
    Press(1);
    EXPECT_EQ(Account("411", "勘定科目名"), "売上");  // the name typed before the re-pick was reloaded
    EXPECT_EQ(Account("411", "前2決算残高"), "-7000");
    EXPECT_EQ(Account("411", "期首残高"), "0");
    EXPECT_EQ(Account("411", "消費税"), "1");
    EXPECT_EQ(Account("411", "相方有無"), "1");
    EXPECT_EQ(Account("411", "借貸区分"), "0");
    Type(1, "売上高");
    Press(1);
    EXPECT_EQ(Account("411", "勘定科目名"), "売上高");
    EXPECT_EQ(Account("411", "標準勘定科目名"), "(null)");  // the industry names stay as they are
    ExpectCopyEqualsMaster();
    EXPECT_EQ(form.List2.ListIndex(), kSalesLine);
    EXPECT_EQ(form.Text5[1].Text(), "売上高");
}

TEST_F(Form31ChartTest, TheButtonsRefuseWhatTheyCannotStore) {
    db_->Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "適用")
                    VALUES ('012', '小口現金', '資産の部', '流動資産', '現金預金', 1))");
    const std::int64_t accounts = Count("T_勘定科目");
    const int receivables = kReceivablesLine + 1;  // 012 comes first, in a class of its own
    Form31& form = Open();
    // Editing off: a beep and why. No line picked: the message.
    Press(0);
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(host_.LastMessage(), kNotInEditMode);
    form.Command5[0].UserClick();
    Press(1);
    EXPECT_EQ(host_.LastMessage(), "勘定科目をリストから選択してください");

    struct Case {
        int button;
        const char* code;
        const char* amount;
        const char* message;  // "" for a beep alone
    };
    const Case cases[] = {
        {0, "-12", "0", "勘定科目コードが正しくありません"},
        {0, "12", "0", "勘定科目コードが正しくありません"},
        {0, "1a2", "0", "勘定科目コードが正しくありません"},
        {0, "012", "0", "勘定科目コードが登録済みです"},
        {0, "", "0", ""},
        {0, "130", "", ""},
        {0, "130", "1.5", ""},
        {0, "130", "3000000000", "入力した金額は記録できる金額（2,147,483,647円）を超えます。"},
        {0, "130", "12円", ""},
        {1, "999", "0", "勘定科目コードは変更できません"},
        {1, "-12", "0", ""},
        {1, "121", "1.5", ""},
        {1, "121", "-2147483649", "入力した金額は記録できる金額（-2,147,483,648円）を下回ります。"},
    };
    for (const Case& c : cases) {
        Pick(receivables);
        // Set by program, so that only the button checks them (the leave checks have their test).
        form.Text5[0].setText(c.code);
        form.Text5[2].setText(c.amount);
        host_.ClearRecord();
        form.Command2[c.button].UserClick();
        EXPECT_EQ(host_.BeepCount(), 1) << c.code << " / " << c.amount;
        EXPECT_EQ(host_.LastMessage(), c.message) << c.code << " / " << c.amount;
    }
    EXPECT_EQ(Count("T_勘定科目"), accounts);
    EXPECT_EQ(Account("121", "期首残高"), "0");
}

TEST_F(Form31ChartTest, LeavingTheCodeOrAmountBoxChecksItInEditModeWithALinePicked) {
    Form31& form = Open();
    Pick(kSalesLine);
    Type(0, "12");
    form.UserFocus(form.Text5[1]);  // editing off: no check
    EXPECT_EQ(host_.BeepCount(), 0);

    form.Command5[0].UserClick();
    form.Check2[0].setValue(CheckBox::Unchecked);
    // A number past the amount field says the limit, as the other amount refusals of the tab do.
    const std::string above = "入力した金額は記録できる金額（2,147,483,647円）を超えます。";
    const std::string below = "入力した金額は記録できる金額（-2,147,483,648円）を下回ります。";
    struct Case {
        int box;
        const char* text;
        bool refused;
        std::string message;  // empty: a beep alone, or nothing
    };
    const Case cases[] = {{0, "12", true, ""},     {0, "0123", true, ""},
                          {0, "abc", true, ""},    {0, "412", false, ""},
                          {2, "1.5", true, ""},    {2, "3000000000", true, above},
                          {2, "2,147,483,648", true, above}, {2, "-2,147,483,649", true, below},
                          {2, "99999999999999999999999", true, above},
                          {2, "2,147,483,647", false, ""},      {2, "-2147483648", false, ""},
                          {2, "1,2,", true, ""},   {2, "0", false, ""},
                          {2, "1,000", false, ""}, {1, "何でも", false, ""}};
    for (const Case& c : cases) {
        host_.ClearRecord();
        Type(c.box, c.text);
        form.UserFocus(form.List3);
        EXPECT_EQ(host_.BeepCount(), c.refused ? 1 : 0) << c.text;
        EXPECT_EQ(host_.LastMessage(), c.message) << c.text;
        EXPECT_EQ(form.ActiveControl() == &form.Text5[c.box], c.refused) << c.text;
        form.Text5[c.box].setText(c.box == 0 ? "411" : "0");
        form.UserFocus(form.List3);
    }
    // A balance other than 0 takes the account into use.
    EXPECT_EQ(form.Check2[0].Value(), CheckBox::Checked);
}

TEST_F(Form31ChartTest, DeleteRefusesAUsedAccountAndSelectsTheNewLastLine) {
    db_->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('240905100000', 1, '2024-09-05', '111', '411', 1000, 1000))");
    db_->Execute(
        R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "借方コード", "貸方コード") VALUES ('1', 1, '611', '111'))");
    db_->Execute(R"(INSERT INTO "T_固定資産" ("名称", "勘定科目コード") VALUES ('車両', '711'))");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 250 WHERE "勘定科目コード" = '112')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '決算振替' WHERE "勘定科目コード" = '811')");
    Form31& form = OpenForEdit();
    struct Use {
        int line;
        const char* message;
    };
    const Use uses[] = {{kCashLine, "勘定科目「現金」は仕訳、定型仕訳で使われているため削除できません"},
                        {kSalesLine, "勘定科目「売上」は仕訳で使われているため削除できません"},
                        {7, "勘定科目「給与手当」は定型仕訳で使われているため削除できません"},
                        {8, "勘定科目「固定資産売却益」は固定資産台帳で使われているため削除できません"}};
    for (const Use& u : uses) {
        Pick(u.line);
        host_.ClearRecord();
        form.Command2[2].UserClick();
        EXPECT_EQ(host_.LastMessage(), u.message);
        EXPECT_EQ(host_.BeepCount(), 1);
    }
    EXPECT_EQ(Count("T_勘定科目"), 10);

    // No to the question keeps the account.
    Pick(kLastLine);
    Press(2, MsgResult::No);
    EXPECT_EQ(host_.Messages().back().title, "勘定科目削除");
    EXPECT_EQ(Count("T_勘定科目"), 10);
    // The account on the last line goes; the new last line is picked.
    Press(2);
    EXPECT_EQ(Count("T_勘定科目"), 9);
    ASSERT_EQ(form.List2.ListCount(), 9);
    EXPECT_EQ(form.List2.ListIndex(), 8);
    EXPECT_EQ(form.Text5[0].Text(), "711");
    ExpectCopyEqualsMaster();

    // A deposit account with an opening balance stays, and so do the opening deposits.
    EXPECT_EQ(form.Text7[2].Text(), "250");
    Pick(1);
    host_.ClearRecord();
    form.Command2[2].UserClick();
    EXPECT_EQ(host_.LastMessage(), "勘定科目「普通預金」は期首残高があるため削除できません");
    EXPECT_EQ(Account("112", "勘定科目名"), "普通預金");
    EXPECT_EQ(form.Text7[2].Text(), "250");
    EXPECT_EQ(Stored("期首預金残高"), "250");
    ExpectCopyEqualsMaster();
}

// A change the chart refuses: a beep, its message, the focus where it says, the file untouched.
struct Refusal {
    int line;
    int button;            // 0 登録, 1 更新, 2 削除
    const char* code;      // typed into the code box (nullptr: as picked)
    const char* name;      // typed into the name box (nullptr: as picked)
    const char* amount;    // typed into the amount box (nullptr: as picked)
    bool inUse;            // the 使用 box
    const char* message;
    bool focusOnName;
};

// The bank books take a company bank account's lines by the account of its kind's name: that
// account keeps its name while a company bank account holds the kind, also when 預金種別 no
// longer offers it.
TEST_F(Form31ChartTest, AnAccountACompanyBankAccountsKindNamesKeepsItsName) {
    db_->Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
                    VALUES ('113', '別段預金', '資産の部', '流動資産', '現金預金', 0, 1))");
    db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高")
                    VALUES ('0001', '0001001', '別段預金', 0))");
    Form31& form = OpenForEdit();
    Pick(2);
    ASSERT_EQ(form.Text5[1].Text(), "別段預金");
    form.Text5[1].setText("別段預金口座");
    const std::string before = ReadFileBytes(path_);
    host_.ClearRecord();
    form.Command2[1].UserClick();
    EXPECT_EQ(host_.LastMessage(), "勘定科目「別段預金」は預金出納帳が預金種別の名前で探すため名前を変えることはできません");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(form.ActiveControl(), &form.Text5[1]);
    EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
}

TEST_F(Form31ChartTest, ChangesThatWouldBreakTheBooksAreRefusedAndWriteNothing) {
    db_->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('240905100000', 1, '2024-09-05', '111', '411', 1000, 1000))");
    db_->Execute(R"(INSERT INTO "T_固定資産" ("名称", "勘定科目コード") VALUES ('車両', '711'))");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 900000 WHERE "勘定科目コード" IN ('121', '211'))");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "名称変更不可" = 1, "勘定科目名" = '支払手形' WHERE "勘定科目コード" = '311')");
    db_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('定期預金'))");
    db_->Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
                    VALUES ('113', '定期預金', '資産の部', '流動資産', '現金預金', 0, 1))");
    constexpr int cash = 0, deposit = 2, receivables = 3, payables = 4, capital = 5, sales = 6, wages = 8,
                  gain = 9, sundry = 10;
    Form31& form = OpenForEdit();
    const Refusal refusals[] = {
        // Names are unique: 登録 of a second 現金, 更新 that renames to a name in use.
        {cash, 0, "109", nullptr, "0", true, "勘定科目名「現金」は登録済みです（コード 111）", true},
        {sales, 1, nullptr, "仕入", nullptr, true, "勘定科目名「仕入」は登録済みです（コード 511）", true},
        {sales, 1, nullptr, "　仕入 ", nullptr, true, "勘定科目名「　仕入 」は登録済みです（コード 511）", true},
        // Out of use: an account with lines, assets or an opening balance (stored or typed).
        {sales, 1, nullptr, nullptr, nullptr, false, "勘定科目「売上」は仕訳で使われているため使用をやめることはできません", false},
        {gain, 1, nullptr, nullptr, nullptr, false,
         "勘定科目「固定資産売却益」は固定資産台帳で使われているため使用をやめることはできません", false},
        {payables, 1, nullptr, nullptr, "900,000", false, "勘定科目「買掛金」は期首残高があるため使用をやめることはできません", false},
        {capital, 1, nullptr, nullptr, "5", false, "勘定科目「支払手形」は期首残高があるため使用をやめることはできません", false},
        {receivables, 0, "122", "受取手形", "5", false, "勘定科目「受取手形」は期首残高があるため使用をやめることはできません", false},
        // 削除: an opening balance, an account found by its name or by a deposit kind.
        {payables, 2, nullptr, nullptr, nullptr, true, "勘定科目「買掛金」は期首残高があるため削除できません", false},
        {sundry, 2, nullptr, nullptr, nullptr, true, "勘定科目「諸口」は損益計算書がこの名前で探すため削除できません", false},
        {wages, 2, nullptr, nullptr, nullptr, true, "勘定科目「給与手当」は給与・賞与の自動仕訳がこの名前で探すため削除できません", false},
        {deposit, 2, nullptr, nullptr, nullptr, true, "勘定科目「定期預金」は預金出納帳が預金種別の名前で探すため削除できません", false},
        // Renaming them, or an account whose name is locked.
        {cash, 1, nullptr, "現ナマ", nullptr, true,
         "勘定科目「現金」は期首現金残高と現金出納帳がこの名前で探すため名前を変えることはできません", true},
        {deposit, 1, nullptr, "積立預金", nullptr, true, "勘定科目「定期預金」は預金出納帳が預金種別の名前で探すため名前を変えることはできません", true},
        {capital, 1, nullptr, "資本金", nullptr, false, "勘定科目「支払手形」は名称変更不可のため名前を変えることはできません",
         false},  // its name box is disabled
    };
    const std::string before = ReadFileBytes(path_);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        Pick(r.line);
        if (r.code) form.Text5[0].setText(r.code);
        if (r.name) form.Text5[1].setText(r.name);
        if (r.amount) form.Text5[2].setText(r.amount);
        form.Check2[0].setValue(r.inUse ? CheckBox::Checked : CheckBox::Unchecked);
        form.UserFocus(form.Command2[r.button]);
        host_.ClearRecord();
        form.Command2[r.button].UserClick();
        EXPECT_EQ(host_.LastMessage(), r.message);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl() == &form.Text5[1], r.focusOnName);
        EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
    }
    EXPECT_EQ(form.List2.ListCount(), 11);

    // What the rules let through: another name, an untouched account out of use, a plain rename.
    Pick(receivables);
    Type(0, "122");
    Type(1, "受取手形");
    Type(2, "0");
    Press(0);
    EXPECT_EQ(Account("122", "勘定科目名"), "受取手形");
    Pick(sales + 1);  // 122 joined the receivables' class
    Type(1, "売上高");
    Press(1);
    EXPECT_EQ(Account("411", "勘定科目名"), "売上高");
    Pick(payables + 1);
    form.Check2[0].setValue(CheckBox::Unchecked);
    Type(2, "0");
    Press(1);
    EXPECT_EQ(Account("211", "適用"), "0");
    ExpectCopyEqualsMaster();
}

// Deposits whose sum already passes 期首預金残高's field (a hand-edited file, or one an earlier
// fault left so): the window opens on the whole sum and says it was not recorded; a change that
// brings the sum back is stored with it, one that takes it past the other end is refused.
TEST_F(Form31ChartTest, DepositsPastTheirFieldOpenWholeAndAreMendedOnlyWithinIt) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 2147483647 WHERE "勘定科目コード" = '112')");
    db_->Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用", "期首残高")
                    VALUES ('113', '定期預金', '資産の部', '流動資産', '現金預金', 0, 1, 1000))");
    const std::string storedBefore = Stored("期首預金残高");
    Form31& form = OpenForEdit();
    EXPECT_EQ(host_.LastMessage(),
              "預金の期首残高の合計が記録できる金額（2,147,483,647円）を超えます。\n"
              "期首現金残高と期首預金残高は記録していません。");
    EXPECT_EQ(form.Text7[2].Text(), "2,147,484,647");
    EXPECT_EQ(Stored("期首預金残高"), storedBefore);

    Pick(1);
    Type(2, "-2,147,483,648");
    host_.ClearRecord();
    Press(1);
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Account("112", "期首残高"), "-2147483648");
    EXPECT_EQ(Stored("期首預金残高"), "-2147482648");
    EXPECT_EQ(form.Text7[2].Text(), "-2,147,482,648");

    Pick(2);
    Type(2, "-1,001");
    host_.ClearRecord();
    Press(1);
    EXPECT_EQ(host_.LastMessage(),
              "預金の期首残高の合計が記録できる金額（-2,147,483,648円）を下回ります。\n変更は保存されていません。");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(form.ActiveControl(), &form.Text5[2]);
    EXPECT_EQ(Account("113", "期首残高"), "1000");
    EXPECT_EQ(Stored("期首預金残高"), "-2147482648");
}

TEST_F(Form31ChartTest, AFailedCopyRebuildLeavesTheChartAsItWas) {
    Form31& form = OpenForEdit();
    // The file refuses the copy's rows from now on.
    db_->Execute(
        R"(CREATE TRIGGER refuse_copy BEFORE INSERT ON "T_勘定科目2" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    Pick(kReceivablesLine);
    Type(0, "122");
    Type(1, "受取手形");
    Type(2, "0");
    Press(0);
    EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos) << host_.LastMessage();
    EXPECT_EQ(Account("122", "勘定科目名"), "(null)");
    EXPECT_EQ(form.List2.ListCount(), 10);
    ExpectCopyEqualsMaster();

    Pick(kSalesLine);
    Type(1, "売上高");
    Press(1);
    EXPECT_EQ(Account("411", "勘定科目名"), "売上");
    EXPECT_EQ(form.Text5[1].Text(), "売上");  // the row shows what the file kept
    ExpectCopyEqualsMaster();
}

}  // namespace
}  // namespace zorv::testing
