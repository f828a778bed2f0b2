// The setup window's company bank accounts: the checks of the boxes, register, update and
// delete, the list with its total, and the bank master opened on the window's own file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "setup/form11.h"
#include "setup/form31.h"
#include "setup_fixture.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

// The shell's test file (みずほ 0001 with 東京 001, in use) plus 本店 at みずほ and at りそな, both
// in use, a bank not in use, and the deposit kinds with their accounts.
class Form31BanksTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES
            ('0005', 'りそな', 1), ('0138', '横浜', 0))");
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
            ('0001', '0001100', '本店', 1), ('0005', '0005100', '本店', 1), ('0005', '0005200', '梅田', 0),
            ('0138', '0138001', '横浜駅前', 0))");
        db_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('普通預金'), ('当座預金'), ('通知預金'))");
        // Each kind's account (a company bank account is kept in the account of its kind's name).
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
                        VALUES ('113', '当座預金', '資産の部', '流動資産', '現金預金', 0, 1),
                               ('114', '通知預金', '資産の部', '流動資産', '現金預金', 0, 1))");
    }
    Form31& Open(bool edit = true) {
        form_ = &windows_->Show<Form31>("Form31");
        form_->SSTab1.UserSelectTab(Form31::kAccountsPage);
        if (edit) form_->Command5[0].UserClick();
        return *form_;
    }
    void Fill(const std::string& bank, const std::string& branch, const std::string& kind,
              const std::string& amount) {
        form_->Combo2[0].UserEdit(bank);
        form_->Combo2[1].UserEdit(branch);
        form_->Combo2[2].UserEdit(kind);
        form_->Text3[0].UserEdit(amount);
    }
    std::vector<std::string> Accounts() {
        return Column(R"(SELECT "銀行コード" || '/' || "支店コード" || '/' || "種別" || '/' || "期首残高" || '/' ||
                                "現残高" || '/' || "期末残高" FROM "T_取引銀行" ORDER BY rid)");
    }

    Form31* form_ = nullptr;
};

TEST_F(Form31BanksTest, TheChecksRefuseInOrderAndWriteNothing) {
    struct Case {
        const char* bank;
        const char* branch;
        const char* kind;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"みずほ", "", "普通預金", "", "テキストボックスに入力してください"},
        {"みずほ", "東京", "普通預金", "", "金額欄が数値でありません"},
        {"みずほ", "東京", "普通預金", "12a", "金額欄が数値でありません"},
        {"みずほ", "東京", "普通預金", "2,147,483,648", "入力した金額は記録できる金額（2,147,483,647円）を超えます。"},
        {"みずほ", "東京", "普通預金", "-2147483649", "入力した金額は記録できる金額（-2,147,483,648円）を下回ります。"},
        {"横浜", "横浜駅前", "普通預金", "100", "銀行が登録されていません"},
        {"りそな", "梅田", "普通預金", "100", "支店が登録されていません"},
        {"りそな", "東京", "普通預金", "100", "支店が登録されていません"},  // 東京 is みずほ's
        {"みずほ", "東京", "定期預金", "100", "預金種別が正しくありません"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fill(c.bank, c.branch, c.kind, c.amount);
        for (int button : {1, 0}) {
            host_.ClearRecord();
            form_->Command8[button].UserClick();
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.Messages()[0].text, c.message);
            EXPECT_EQ(host_.Messages()[0].title, "");
            EXPECT_EQ(host_.BeepCount(), 1);
        }
        EXPECT_TRUE(Accounts().empty());
        EXPECT_EQ(form_->Combo2[0].Text(), c.bank);  // the boxes keep their texts
    }
}

TEST_F(Form31BanksTest, RegisterUpdateDeleteKeepTheListAndItsTotal) {
    Form31& f = Open();
    Fill("みずほ", "東京", "普通預金", "1000000");
    f.Command8[1].UserClick();
    Fill("りそな", "本店", "当座預金", "2,500,000");
    f.Command8[1].UserClick();
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"0001/0001001/普通預金/1000000/0/0",
                                                    "0005/0005100/当座預金/2500000/0/0"}));
    EXPECT_EQ(Items(f.List7), (std::vector<std::string>{
                                  "みずほ" + std::string(13, ' ') + "東京" + std::string(8, ' ') + "普通預金      " +
                                      "   1,000,000",
                                  "りそな" + std::string(13, ' ') + "本店" + std::string(8, ' ') + "当座預金      " +
                                      "   2,500,000"}));
    EXPECT_EQ(f.Text3[10].Text(), "3,500,000");
    EXPECT_EQ(f.List7.ListIndex(), -1);

    // The same account again is a second account.
    f.Command8[1].UserClick();
    EXPECT_EQ(f.List7.ListCount(), 3);
    EXPECT_EQ(f.Text3[10].Text(), "6,000,000");

    // A click fills the boxes; 更新 unchanged rewrites the account and zeroes its running balance.
    db_->Execute(R"(UPDATE "T_取引銀行" SET "現残高" = 777 WHERE rid = 1)");
    f.List7.UserSelect(0);
    EXPECT_EQ(f.Combo2[1].Text(), "東京");
    EXPECT_EQ(f.Text3[0].Text(), "1,000,000");
    f.Command8[0].UserClick();
    EXPECT_EQ(Accounts()[0], "0001/0001001/普通預金/1000000/0/0");
    f.Command8[0].UserClick();  // the refill left no line selected
    f.Command8[2].UserClick();
    EXPECT_EQ(Accounts().size(), 3u);

    for (int i = 0; i < 3; ++i) {
        f.List7.UserSelect(0);
        f.Command8[2].UserClick();
    }
    EXPECT_TRUE(Accounts().empty());
    EXPECT_EQ(f.List7.ListCount(), 0);
    EXPECT_EQ(f.Text3[10].Text(), "");
}

// An account whose journal lines or templates would leave every bank book (and the year
// update's carry) is not deleted; one whose lines another account of the same bank, branch and
// kind keeps, or that nothing names, is.
TEST_F(Form31BanksTest, DeletingAnAccountItsLinesBelongToIsRefused) {
    // A journal line (or a template line) at みずほ with its debit and credit codes and branch.
    auto line = [](const char* table, const char* debit, const char* credit, const char* branch) {
        return std::string("INSERT INTO \"") + table +
               R"(" ("追番", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード") VALUES (1, ')" +
               debit + "', '" + credit + "', 500, 500, '0001', '" + branch + "')";
    };
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // journal lines or templates put in first
        int accounts;                   // みずほ 東京 普通預金 registered this many times
        const char* message;            // empty: deleted
    };
    const Case cases[] = {
        {"a debit line", {line("T_仕訳", "112", "411", "0001001")}, 1,
         "取引銀行「みずほ 東京 普通預金」は仕訳で使われているため削除できません"},
        {"a credit line and a template",
         {line("T_仕訳", "611", "112", "0001001"), line("T_仕訳定型", "112", "411", "0001001")}, 1,
         "取引銀行「みずほ 東京 普通預金」は仕訳、定型仕訳で使われているため削除できません"},
        {"a second account keeps the lines", {line("T_仕訳", "112", "411", "0001001")}, 2, ""},
        {"lines of another branch or of no deposit kind",
         {line("T_仕訳", "112", "411", "0001100"), line("T_仕訳", "611", "111", "0001001")}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"T_仕訳", "T_仕訳定型", "T_取引銀行"})
            db_->Execute(std::string("DELETE FROM \"") + table + "\"");
        for (const std::string& row : c.rows) db_->Execute(row);
        Form31& f = Open();
        Fill("みずほ", "東京", "普通預金", "1000");
        for (int i = 0; i < c.accounts; ++i) f.Command8[1].UserClick();
        const std::vector<std::string> before = Accounts();
        host_.ClearRecord();
        f.List7.UserSelect(0);
        f.Command8[2].UserClick();
        if (std::string(c.message).empty()) {
            EXPECT_EQ(Accounts().size(), before.size() - 1);
            EXPECT_TRUE(host_.Messages().empty());
        } else {
            EXPECT_EQ(Accounts(), before);
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.Messages()[0].text, c.message);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(f.List7.ListCount(), 1);
        }
        f.Unload();
        windows_->Collect();
    }
}

// 更新 that moves an account to another bank, branch or kind takes the lines that belong to it out
// of its bank book, as deleting it would: refused while they belong to it alone. A new opening
// balance alone is taken.
TEST_F(Form31BanksTest, UpdatingAnAccountItsLinesBelongToKeepsItsBankBranchAndKind) {
    db_->Execute(R"(INSERT INTO "T_仕訳" ("追番", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード")
                    VALUES (1, '112', '411', 500, 500, '0001', '0001001'))");
    Form31& f = Open();
    Fill("みずほ", "東京", "普通預金", "1000");
    f.Command8[1].UserClick();
    const std::vector<std::string> registered{"0001/0001001/普通預金/1000/0/0"};
    ASSERT_EQ(Accounts(), registered);
    struct Case {
        const char* bank;
        const char* branch;
        const char* kind;
        bool refused;
    };
    const Case cases[] = {
        {"みずほ", "本店", "普通預金", true},
        {"りそな", "本店", "普通預金", true},
        {"みずほ", "東京", "当座預金", true},
        {"みずほ", "東京", "普通預金", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + c.branch + " " + c.kind);
        f.List7.UserSelect(0);
        Fill(c.bank, c.branch, c.kind, "2,000");
        host_.ClearRecord();
        f.Command8[0].UserClick();
        if (c.refused) {
            EXPECT_EQ(host_.LastMessage(),
                      "取引銀行「みずほ 東京 普通預金」は仕訳で使われているため銀行名、支店、種別を変えることはできません");
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(Accounts(), registered);
        } else {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            EXPECT_EQ(Accounts(), (std::vector<std::string>{"0001/0001001/普通預金/2000/0/0"}));
        }
    }
}

TEST_F(Form31BanksTest, TheBranchIsTheChosenBanksEvenWhenAnotherBankHasItsName) {
    Form31& f = Open();
    Fill("りそな", "本店", "普通預金", "0");
    f.Command8[1].UserClick();
    Fill("みずほ", "本店", "普通預金", "0");
    f.Command8[1].UserClick();
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"0005/0005100/普通預金/0/0/0", "0001/0001100/普通預金/0/0/0"}));
}

TEST_F(Form31BanksTest, TheTotalIsNeverCutAndAWideBalanceShowsWhole) {
    Form31& f = Open();
    Fill("みずほ", "東京", "普通預金", "2,000,000,000");
    f.Command8[1].UserClick();
    f.Command8[1].UserClick();
    EXPECT_EQ(f.Text3[10].Text(), "4,000,000,000");
    EXPECT_EQ(f.List7.List(0).substr(f.List7.List(0).size() - 13), "2,000,000,000");
}

TEST_F(Form31BanksTest, WithEditingOffTheButtonsDoNothingAndAClickStillFills) {
    db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高") VALUES
        ('0001', '0001001', '普通預金', 5000), ('0009', '0009001', '普通預金', NULL))");
    Form31& f = Open(false);
    EXPECT_EQ(f.Text3[10].Text(), "5,000");
    EXPECT_EQ(f.List7.List(1), std::string(26, ' ') + "普通預金      " + std::string(11, ' ') + "0");  // no names
    f.List7.UserSelect(0);
    EXPECT_EQ(f.Combo2[0].Text(), "みずほ");
    EXPECT_EQ(f.Text3[0].Text(), "5,000");
    for (int i = 0; i < 3; ++i) f.Command8[i].UserClick();
    EXPECT_EQ(Accounts().size(), 2u);
    ASSERT_EQ(host_.Messages().size(), 3u);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text, kNotInEditMode);
}

TEST_F(Form31BanksTest, TheBankMasterOpensOnTheWindowsFileAndItsMarksReachTheListsNextTime) {
    Form31& f = Open(false);
    EXPECT_EQ(f.Combo2[0].ListCount(), 2);  // みずほ, りそな
    std::string other = folder_ + "/別会社第1期.mdb";
    CreatePeriodFile(other);
    Shared().CurrentDatabasePath = other;  // another window moved on to another company
    f.Command9.UserClick();
    auto* master = windows_->Find<Form11>("Form11");
    ASSERT_NE(master, nullptr) << host_.LastMessage();
    EXPECT_EQ(master->DatabasePath(), path_);

    // 横浜 and its branch taken into use.
    for (int i = 0; i < master->List1.ListCount(); ++i)
        if (master->List1.List(i).rfind("0138", 0) == 0) master->List1.UserSelect(i);
    master->Check1[0].UserClick();
    master->Command1[0].UserClick();
    for (int i = 0; i < master->List2.ListCount(); ++i)
        if (master->List2.List(i).find("横浜駅前") != std::string::npos) master->List2.UserSelect(i);
    master->Check1[1].UserClick();
    master->Command2[0].UserClick();
    EXPECT_EQ(f.Combo2[0].ListCount(), 2);  // the open setup window keeps its lists

    f.Command5[1].UserClick();
    windows_->Collect();
    Shared().CurrentDatabasePath = path_;
    Form31& again = Open();
    EXPECT_EQ(Items(again.Combo2[0]), (std::vector<std::string>{"みずほ", "りそな", "横浜"}));
    EXPECT_EQ(Items(again.Combo2[1]).back(), "横浜駅前");
    Fill("横浜", "横浜駅前", "普通預金", "10");
    again.Command8[1].UserClick();
    EXPECT_EQ(Accounts(), std::vector<std::string>{"0138/0138001/普通預金/10/0/0"});
}

}  // namespace
}  // namespace zorv::testing
