/*
 * Exercises the bank and branch ledger window against a test accounting file, driving it only as a
 * user would: list clicks, typing into text boxes, check boxes and the Command1/Command2 button
 * arrays. After each action the tests read the file's tables and queries back and check the
 * messages and beeps the host recorded. Form11Test's SetUp adds banks and branches whose insertion
 * order fixes their rid, which BankCodes, BranchCodes and some queries rely on. ClickBank and
 * ClickBranch find the list line to select. Form11HeldTest adds a company account, journal lines
 * and a template holding codes, to check that code changes reach every holder and that held banks
 * and branches stay in the file.
 */
#include "setup/form11.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "journal/code_lookup.h"
#include "platform/text/cp932.h"
#include "setup_fixture.h"
#include "shell/menu_fixture.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// The shell's test file (bank 0001 みずほ with branch 001 東京, both in use) plus a second bank
// without branches and a third whose branch numbers are stored out of order.
class Form11Test : public SetupWindowTest {
  protected:
    // Rows go in as bank rids 2 and 3 and branch rids 2 to 4, after the shell's own bank and
    // branch at rid 1. Later tests rely on this, such as rid = 3 being 新宿.
    void SetUp() override {
        SetupWindowTest::SetUp();
        db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "振込銀行名", "使用銀行") VALUES
            ('0138', '横浜', 'ヨコハマ', 0), ('0005', '三菱ＵＦＪ', NULL, 0))");
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "振込支店名") VALUES
            ('0005', '0005050', '本店', 'ホンテン'), ('0005', '0005007', '新宿', NULL), ('0005', '0005x1y', '仮', NULL))");
    }
    // If no window comes back, the host's last message is shown to explain the refusal.
    Form11& Open() {
        Window* w = OpenBankMaster(*windows_, path_);
        EXPECT_NE(w, nullptr) << host_.LastMessage();
        return static_cast<Form11&>(*w);
    }
    // Clicks the line of the bank with this code / the branch with this full code.
    static void ClickBank(Form11& f, const std::string& code) {
        // Bank lines start with the four-digit code and a space, so matching "code " as a prefix
        // cannot pick a longer code that merely starts the same way.
        for (int i = 0; i < f.List1.ListCount(); ++i)
            if (f.List1.List(i).rfind(code + " ", 0) == 0) return f.List1.UserSelect(i);
        // FAIL returns only from this helper; the calling test carries on with its checks.
        FAIL() << code;
    }
    void ClickBranch(Form11& f, const std::string& code) {
        // Branch lines start with the bank name, not the code, so the line is found through the
        // row's rid. Its position among the master query's rows is the line index.
        auto rid = db_->QueryValue(R"(SELECT rid FROM "Q_支店コードﾏｽﾀｰ" WHERE "支店コード" = ?)", {code}).Int64();
        // The n-th line shows the n-th row of the master.
        int n = 0;
        auto rows = db_->OpenRecordset("Q_支店コードﾏｽﾀｰ", RecordsetType::Snapshot);
        for (; !rows->Eof(); rows->MoveNext(), ++n)
            if (rows->Int64("rid") == rid) return f.List2.UserSelect(n);
        FAIL() << code;
    }
    // Ordering by rid keeps an updated row in its old place, so a changed code shows up at the
    // same position in the expected vectors.
    std::vector<std::string> BankCodes() { return Column(R"(SELECT "銀行コード" FROM "T_銀行" ORDER BY rid)"); }
    std::vector<std::string> BranchCodes() {
        return Column(R"(SELECT "支店コード" FROM "T_支店" ORDER BY rid)");
    }
};

TEST_F(Form11Test, LoadListsEveryBankAndBranchWithTheirUseMarks) {
    Form11& f = Open();
    EXPECT_EQ(f.Caption(), "テスト商店 第1期　会計 金融機関台帳");
    ASSERT_EQ(f.List1.ListCount(), 3);
    // Bank line layout: the code padded to 9 columns, then the name padded to 30 (みずほ is 6 CP932
    // bytes plus 24 spaces), a space, the transfer name padded to 22, a space, and the two-column
    // use mark.
    EXPECT_EQ(f.List1.List(0), "0001     みずほ" + std::string(24, ' ') + " " + std::string(22, ' ') + " ○");
    EXPECT_EQ(f.List1.List(2),
              "0138     横浜" + std::string(26, ' ') + " ヨコハマ" + std::string(14, ' ') + " " + "  ");
    // Branches of one bank together, by number; the bank name is joined.
    ASSERT_EQ(f.List2.ListCount(), 4);
    // Branch line layout: bank name padded to 16, a space, the three-digit branch number padded to
    // 8, a space, the name padded to 26, a space, the transfer name padded to 22, a space, the
    // mark.
    EXPECT_EQ(f.List2.List(0), "みずほ" + std::string(10, ' ') + " 001     " + " 東京" + std::string(22, ' ') + " " +
                                   std::string(22, ' ') + " ○");
    // The master query puts branch x1y first among bank 0005's lines. Only the number, without the
    // bank prefix, is shown.
    EXPECT_EQ(f.List2.List(1).substr(0, 34), "三菱ＵＦＪ       x1y      仮");
    // A branch without a transfer name keeps the use mark in its column.
    EXPECT_EQ(Cp932Width(f.List2.List(2)), 78);
    EXPECT_EQ(Cp932Width(f.List2.List(3)), 78);
}

TEST_F(Form11Test, OpensTheFileItIsGivenAndAnOpenWindowIsOpenedAgainOnAnotherFile) {
    // The shared current path points elsewhere, showing that the window works on the path it is
    // handed.
    Shared().CurrentDatabasePath = folder_ + "/別会社第1期.mdb";  // the menu moved on
    Form11& f = Open();
    EXPECT_EQ(f.DatabasePath(), path_);
    // Opening the window leaves no shared database connection behind.
    EXPECT_EQ(Shared().SharedDatabase, nullptr);
    EXPECT_EQ(OpenBankMaster(*windows_, path_), &f);  // its own file: only to the front
    EXPECT_EQ(windows_->LoadCount("Form11"), 1);

    // The setup window of another period asks for it: a bank typed and not yet stored is asked
    // about, naming both files' periods; No keeps the window, its file and the typing.
    std::string other = folder_ + "/別会社第2期.mdb";
    // The copy gives the second period identical data, so only the path tells the two apart.
    std::filesystem::copy_file(path_, other);
    ClickBank(f, "0001");
    f.Text1[1].UserEdit("みずほ銀行");
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    // Answering No returns the same window unchanged.
    EXPECT_EQ(OpenBankMaster(*windows_, other), &f);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].title, "金融機関台帳");
    EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(f.DatabasePath(), path_);
    EXPECT_EQ(f.Text1[1].Text(), "みずほ銀行");
    // Yes: opened again on the other file; a row picked and left as it is asks nothing.
    host_.QueueAnswer(MsgResult::Yes);
    // Yes loads a second window instance on the other file, as LoadCount shows.
    auto* again = static_cast<Form11*>(OpenBankMaster(*windows_, other));
    ASSERT_NE(again, nullptr) << host_.LastMessage();
    EXPECT_EQ(again->DatabasePath(), other);
    EXPECT_EQ(windows_->LoadCount("Form11"), 2);
    // A row only clicked, with nothing edited, counts as no pending change, so moving back to
    // path_ asks no question.
    ClickBank(*again, "0001");
    host_.ClearRecord();
    auto* back = static_cast<Form11*>(OpenBankMaster(*windows_, path_));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DatabasePath(), path_);
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
}

TEST_F(Form11Test, ClickShowsTheRowAndEmptyValuesShowEmpty) {
    Form11& f = Open();
    ClickBranch(f, "0001001");
    // A stale value is set directly, to show the next click replaces it even when the stored value
    // is NULL.
    f.Text2[2].setText("old");
    ClickBranch(f, "0005007");
    EXPECT_EQ(f.Text2[3].Text(), "三菱ＵＦＪ");
    // Text2[0] holds only the branch's three-digit number, and Text2[3] holds its bank's name.
    EXPECT_EQ(f.Text2[0].Text(), "007");
    EXPECT_EQ(f.Text2[1].Text(), "新宿");
    EXPECT_EQ(f.Text2[2].Text(), "");
    EXPECT_EQ(f.Check1[1].Value(), CheckBox::Unchecked);
    ClickBank(f, "0001");
    EXPECT_EQ(f.Text1[1].Text(), "みずほ");
    EXPECT_EQ(f.Check1[0].Value(), CheckBox::Checked);
}

TEST_F(Form11Test, BankUpdateKeepsCodesInFormAndRefusesBadOnes) {
    struct Case {
        std::string typed;
        std::string stored;  // empty: refused
    };
    // Typed codes are trimmed and zero-padded to four digits. Codes longer than four, containing
    // non-digits or full-width digits, or equal to another bank's code (0005, or 5 once padded)
    // are refused.
    const Case cases[] = {{"12", "0012"}, {" 7 ", "0007"}, {"0999", "0999"}, {"12345", ""},
                          {"12a", ""},    {"０１２", ""},   {"0005", ""},     {"5", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case opens its own window and starts from bank 0138 at rid 2.
        Form11& f = Open();
        ClickBank(f, "0138");
        f.Text1[0].UserEdit(c.typed);
        host_.ClearRecord();
        f.Command1[0].UserClick();
        if (c.stored.empty()) {
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_TRUE(f.Text1[0].HasFocus());
            // A refusal leaves the selection on 0138, the third line in code order.
            EXPECT_EQ(f.List1.ListIndex(), 2);  // nothing rebuilt
            EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", "0138", "0005"}));
        } else {
            EXPECT_EQ(host_.BeepCount(), 0);
            EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", c.stored, "0005"}));
            // A stored change rebuilds the list, which drops the selection.
            EXPECT_EQ(f.List1.ListIndex(), -1);
        }
        // The window is closed and collected, and the code put back, so the next case starts from
        // the same state.
        f.Command1[9].UserClick();
        windows_->Collect();
        db_->Execute(R"(UPDATE "T_銀行" SET "銀行コード" = '0138' WHERE "銀行名" = '横浜')");
    }
}

TEST_F(Form11Test, BankUpdateKeepsNamesOfEmptyBoxesAndWritesTheUseMark) {
    Form11& f = Open();
    ClickBank(f, "0138");
    // Empty code and name boxes keep the stored values, while the transfer name and the toggled
    // use mark (0 to 1) are written.
    f.Text1[0].UserEdit("");
    f.Text1[1].UserEdit("");
    f.Text1[2].UserEdit("ハマギン");
    f.Check1[0].UserClick();
    f.Command1[0].UserClick();
    EXPECT_EQ(Column(R"(SELECT "銀行名" || '/' || "振込銀行名" || '/' || "使用銀行" FROM "T_銀行" WHERE "銀行コード" = '0138')"),
              std::vector<std::string>{"横浜/ハマギン/1"});
    // With its mark set, 横浜 joins みずほ in the in-use bank query.
    EXPECT_EQ(Column(R"(SELECT "銀行名" FROM "Q_使用銀行")"), (std::vector<std::string>{"みずほ", "横浜"}));
}

TEST_F(Form11Test, ANewBankCodeIsCarriedToItsBranchesInOneTransaction) {
    Form11& f = Open();
    ClickBank(f, "0005");
    f.Text1[0].UserEdit("9");
    f.Command1[0].UserClick();
    EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", "0138", "0009"}));
    // The first four characters of every branch code of the bank change with it, including the
    // non-numeric x1y.
    EXPECT_EQ(BranchCodes(), (std::vector<std::string>{"0001001", "0009050", "0009007", "0009x1y"}));
    EXPECT_EQ(Column(R"(SELECT DISTINCT "銀行コード" FROM "T_支店" WHERE "支店コード" LIKE '0009%')"),
              std::vector<std::string>{"0009"});
    // The branch list follows: a branch added now belongs to the bank under its new code.
    ClickBranch(f, "0009007");
    f.Command2[1].UserClick();
    // The highest numeric branch number under the new code is 050, so the added branch gets 051.
    EXPECT_EQ(BranchCodes().back(), "0009051");

    // A branch write that fails leaves the bank's code as it was.
    db_->Execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "T_支店" BEGIN SELECT RAISE(ABORT, 'locked'); END)");
    ClickBank(f, "0009");
    f.Text1[0].UserEdit("0010");
    host_.ClearRecord();
    f.Command1[0].UserClick();
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].title, "経理台帳");
    // The bank keeps 0009, so the bank and branch writes were undone together. The list still
    // shows the old code.
    EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", "0138", "0009"}));
    EXPECT_EQ(f.List1.List(1).substr(0, 4), "0009");
}

TEST_F(Form11Test, BankAddTakesTheHighestNumericCodePlusOne) {
    // 'ABCD' and ' 42' sit among the codes; the new code follows 0138, the highest numeric one.
    db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名") VALUES ('ABCD', '記号'), (' 42', '空白'))");
    Form11& f = Open();
    f.Command1[1].UserClick();
    EXPECT_EQ(BankCodes().back(), "0139");
    EXPECT_EQ(Column(R"(SELECT "銀行名" || "使用銀行" FROM "T_銀行" WHERE "銀行コード" = '0139')"),
              std::vector<std::string>{"＊新規銀行登録名＊0"});
    // 3 fixture banks plus the 2 inserted here plus the new one gives 6 lines.
    EXPECT_EQ(f.List1.ListCount(), 6);

    db_->Execute(R"(DELETE FROM "T_銀行")");
    f.Command1[1].UserClick();
    // With no banks at all, numbering starts at 0001.
    EXPECT_EQ(BankCodes(), std::vector<std::string>{"0001"});

    db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名") VALUES ('9999', '最後'))");
    host_.ClearRecord();
    f.Command1[1].UserClick();
    // 9999 + 1 would need five digits, so the add is refused with a beep and nothing is written.
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", "9999"}));
}

TEST_F(Form11Test, BankDeleteRefusesABankThatHasBranches) {
    Form11& f = Open();
    // With no bank selected, delete does nothing.
    f.Command1[2].UserClick();  // nothing selected
    EXPECT_EQ(BankCodes().size(), 3u);
    ClickBank(f, "0005");
    f.Command1[2].UserClick();
    EXPECT_EQ(host_.LastMessage(), "支店が登録されている銀行は削除できません");
    EXPECT_EQ(BankCodes().size(), 3u);
    ClickBank(f, "0138");
    f.Command1[2].UserClick();
    EXPECT_EQ(BankCodes(), (std::vector<std::string>{"0001", "0005"}));
    EXPECT_EQ(f.List1.ListCount(), 2);
    // Deleting bank 0138 touches no branch rows.
    EXPECT_EQ(BranchCodes().size(), 4u);
}

TEST_F(Form11Test, BranchUpdatePadsTheNumberAndRefusesBadOrTakenOnes) {
    struct Case {
        std::string typed;
        std::string stored;  // empty: refused
    };
    // Branch numbers are padded to three digits after the bank code. Too long, non-digit, or taken
    // by another branch of the same bank (050 is 本店) is refused. 007 may keep its own number, and
    // 001 is free under 0005 though bank 0001 uses it.
    const Case cases[] = {{"8", "0005008"}, {"12", "0005012"}, {"007", "0005007"}, {"1234", ""},
                          {"a1", ""},       {"050", ""},       {"001", "0005001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Form11& f = Open();
        ClickBranch(f, "0005007");
        f.Text2[0].UserEdit(c.typed);
        // An empty name box keeps 新宿, and the bank code stays 0005, as the rid 3 check below
        // shows.
        f.Text2[1].UserEdit("");
        host_.ClearRecord();
        f.Command2[0].UserClick();
        std::string expected = c.stored.empty() ? "0005007" : c.stored;
        EXPECT_EQ(BranchCodes()[2], expected);
        EXPECT_EQ(host_.BeepCount(), c.stored.empty() ? 1 : 0);
        EXPECT_EQ(Column(R"(SELECT "支店名" || "銀行コード" FROM "T_支店" WHERE rid = 3)"),
                  std::vector<std::string>{"新宿0005"});
        f.Command1[9].UserClick();
        windows_->Collect();
        db_->Execute(R"(UPDATE "T_支店" SET "支店コード" = '0005007' WHERE rid = 3)");
    }
}

TEST_F(Form11Test, BranchAddFollowsTheSelectedBankOrBranch) {
    Form11& f = Open();
    f.Command2[1].UserClick();
    EXPECT_EQ(host_.LastMessage(), "銀行リストまたは支店リストを選択してください");
    EXPECT_EQ(host_.Messages().back().title, "経理台帳");
    EXPECT_EQ(BranchCodes().size(), 4u);

    // Non-numeric x1y is ignored, so the highest is 050 and the new number is 051.
    ClickBank(f, "0005");  // its numbers 050, 007 and x1y: the highest number wins
    f.Command2[1].UserClick();
    EXPECT_EQ(BranchCodes().back(), "0005051");
    EXPECT_EQ(Column(R"(SELECT "支店名" || "使用支店" FROM "T_支店" WHERE "支店コード" = '0005051')"),
              std::vector<std::string>{"＊新規支店登録名＊0"});

    ClickBank(f, "0138");  // no branch yet
    f.Command2[1].UserClick();
    // A bank without branches starts its numbering at 000.
    EXPECT_EQ(BranchCodes().back(), "0138000");

    ClickBranch(f, "0001001");  // the branch list wins over the bank list
    f.Command2[1].UserClick();
    // With a branch selected, its bank (0001) is used and numbering continues from 001.
    EXPECT_EQ(BranchCodes().back(), "0001002");

    db_->Execute(R"(UPDATE "T_支店" SET "支店コード" = '0138999' WHERE "支店コード" = '0138000')");
    ClickBank(f, "0138");  // the branch list lost its selection when it was rebuilt
    host_.ClearRecord();
    // 0138's highest number is now 999, and 1000 would overflow three digits, so the add is
    // refused with a beep.
    f.Command2[1].UserClick();
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(BranchCodes().back(), "0001002");
}

TEST_F(Form11Test, BranchDeleteRemovesTheSelectedRowOnly) {
    Form11& f = Open();
    ClickBranch(f, "0005050");
    f.Command2[2].UserClick();
    EXPECT_EQ(BranchCodes(), (std::vector<std::string>{"0001001", "0005007", "0005x1y"}));
    EXPECT_EQ(f.List2.ListCount(), 3);
    // The delete rebuilt the list without a selection, so this click removes nothing.
    f.Command2[2].UserClick();  // the list lost its selection
    EXPECT_EQ(BranchCodes().size(), 3u);
}

// The company's bank account at みずほ 東京, journal lines and a template at it, and a second
// branch 大手町 that only a journal line names (without its bank, as a line may).
class Form11HeldTest : public Form11Test {
  protected:
    // 大手町 is in use. One journal line names it with an empty bank code, so only its branch code
    // ties it to bank 0001.
    void SetUp() override {
        Form11Test::SetUp();
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                        VALUES ('0001', '0001002', '大手町', 1))");
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高")
                        VALUES ('0001', '0001001', '普通預金', 1000))");
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金",
                        "銀行コード", "支店コード") VALUES
                        ('240905100000', 1, '2024-09-05', '112', '411', 500, 500, '0001', '0001001'),
                        ('240905100001', 1, '2024-09-05', '112', '411', 700, 700, '', '0001002'))");
        db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "借方コード", "貸方コード", "銀行コード", "支店コード")
                        VALUES ('1', 1, '112', '411', '0001', '0001001'))");
    }
    // Every row that holds a bank or branch code, as bank/branch/bank name/branch name.
    std::vector<std::string> Holders() {
        // The k, j and t parts come in that order through UNION ALL. coalesce shows '-' where a
        // query joins no name, as for the line with an empty bank code.
        return Column(R"(SELECT 'k ' || "銀行コード" || '/' || "支店コード" || '/' || coalesce("銀行名", '-') || '/' ||
                                coalesce("支店名", '-') FROM "Q_取引銀行"
                         UNION ALL SELECT 'j ' || "銀行コード" || '/' || "支店コード" || '/' || coalesce("銀行名", '-') ||
                                '/' || coalesce("支店名", '-') FROM "Q_仕訳台帳"
                         UNION ALL SELECT 't ' || "銀行コード" || '/' || "支店コード" || '/' || coalesce("銀行名", '-') ||
                                '/' || coalesce("支店名", '-') FROM "Q_仕訳定型台帳")");
    }
    // The journal window's check of a deposit line at each company bank account.
    void ExpectADepositLineIsAcceptedAtEveryCompanyBankAccount() {
        // The lookup gets a recordset of its own, separate from the accounts recordset walked
        // below.
        auto companyBanks = db_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        auto branches = db_->OpenRecordset("Q_使用銀行支店", RecordsetType::Snapshot);
        auto banks = db_->OpenRecordset("Q_使用銀行", RecordsetType::Snapshot);
        auto accounts = db_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        CodeLookupSources sources{nullptr, companyBanks.get(), branches.get(), banks.get()};
        // Asserting at least one account keeps the loop from passing with nothing checked.
        ASSERT_FALSE(accounts->Eof());
        for (; !accounts->Eof(); accounts->MoveNext())
            EXPECT_FALSE(LineBankRefused(sources, "普通預金", "売上", accounts->Text("銀行名"), accounts->Text("支店名")))
                << accounts->Text("銀行名") << " " << accounts->Text("支店名");
    }
};

TEST_F(Form11HeldTest, ANewBankOrBranchCodeReachesEveryRowThatHoldsIt) {
    Form11& f = Open();
    ClickBank(f, "0001");
    f.Text1[0].UserEdit("9009");
    f.Command1[0].UserClick();
    // Code 9009 reaches the account, both journal lines and the template. The line without a bank
    // code gets the new branch prefix and keeps its empty bank code.
    EXPECT_EQ(Holders(), (std::vector<std::string>{"k 9009/9009001/みずほ/東京", "j 9009/9009001/みずほ/東京",
                                                   "j /9009002/-/大手町", "t 9009/9009001/みずほ/東京"}));
    ExpectADepositLineIsAcceptedAtEveryCompanyBankAccount();

    ClickBranch(f, "9009001");
    f.Text2[0].UserEdit("5");
    f.Command2[0].UserClick();
    // Renumbering 001 to 005 reaches every holder of 9009001 and leaves 9009002 alone.
    EXPECT_EQ(Holders(), (std::vector<std::string>{"k 9009/9009005/みずほ/東京", "j 9009/9009005/みずほ/東京",
                                                   "j /9009002/-/大手町", "t 9009/9009005/みずほ/東京"}));
    ExpectADepositLineIsAcceptedAtEveryCompanyBankAccount();

    // A failed write of the holders leaves the bank's code as it was.
    db_->Execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "T_仕訳定型" BEGIN SELECT RAISE(ABORT, 'locked'); END)");
    ClickBank(f, "9009");
    f.Text1[0].UserEdit("0001");
    host_.ClearRecord();
    f.Command1[0].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages().back().title, "経理台帳");
    EXPECT_EQ(BankCodes().front(), "9009");
    EXPECT_EQ(Holders().front(), "k 9009/9009005/みずほ/東京");
}

TEST_F(Form11HeldTest, ABankOrBranchTheBooksHoldIsNeitherDeletedNorTakenOutOfUse) {
    struct Case {
        bool bank;
        const char* code;
        int button;  // 0 更新 with the use mark cleared, 2 削除
        const char* message;
    };
    // Delete messages list every holder of the code. Clearing the use mark is refused only for the
    // company account, so those messages name only it.
    const Case cases[] = {
        {false, "0001001", 2, "「東京」は取引銀行「みずほ 東京 普通預金」、仕訳、定型仕訳で使われているため削除できません"},
        {false, "0001002", 2, "「大手町」は仕訳で使われているため削除できません"},
        {true, "0001", 2, "「みずほ」は取引銀行「みずほ 東京 普通預金」、仕訳、定型仕訳で使われているため削除できません"},
        {false, "0001001", 0, "「東京」は取引銀行「みずほ 東京 普通預金」で使われているため使用をやめることはできません"},
        {true, "0001", 0, "「みずほ」は取引銀行「みずほ 東京 普通預金」で使われているため使用をやめることはできません"},
    };
    Form11& f = Open();
    // The file's bytes are kept, to show each refused attempt writes nothing at all.
    const std::string before = ReadFileBytes(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.bank ? ClickBank(f, c.code) : ClickBranch(f, c.code);
        // The use mark is cleared before every case; it matters for the button 0 cases.
        f.Check1[c.bank ? 0 : 1].setValue(CheckBox::Unchecked);
        host_.ClearRecord();
        (c.bank ? f.Command1 : f.Command2)[c.button].UserClick();
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), c.message);
        EXPECT_EQ(host_.Messages().back().title, "経理台帳");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
    }
    // A branch that only past lines name may go out of use: the lines keep its name.
    ClickBranch(f, "0001002");
    f.Check1[1].setValue(CheckBox::Unchecked);
    f.Command2[0].UserClick();
    // Only 東京 stays in use, while the journal line still finds 大手町 by its code.
    EXPECT_EQ(Column(R"(SELECT "支店名" FROM "Q_使用銀行支店")"), std::vector<std::string>{"東京"});
    ExpectADepositLineIsAcceptedAtEveryCompanyBankAccount();
}

TEST_F(Form11Test, EnterMovesTheFocusAndFocusSelectsTheWholeText) {
    Form11& f = Open();
    ClickBank(f, "0138");
    f.UserFocus(f.Text1[1]);
    // Focusing a box selects its whole text: 横浜 is two characters.
    EXPECT_EQ(f.Text1[1].SelLength(), 2);
    // Return moves the focus to the next box, selecting all four characters of ヨコハマ, and leaves
    // the text it left unchanged.
    f.UserKey(keys::Return, 0, 13);
    EXPECT_TRUE(f.Text1[2].HasFocus());
    EXPECT_EQ(f.Text1[2].SelLength(), 4);
    EXPECT_EQ(f.Text1[1].Text(), "横浜");
}

}  // namespace
}  // namespace zorv
