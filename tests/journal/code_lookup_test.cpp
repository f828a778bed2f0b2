/*
 * Checks the code-lookup routines against a period file with extra banks, branches and accounts.
 * LookupCodeByName turns a name into a code for each kind, the two branch lookups tie a branch
 * name to a bank, and LookupAccountNameByCode turns a code into a name among accounts in use.
 * SetUp opens each recordset once and hands it to the routines, and the tests also check where a
 * match leaves a recordset's cursor.
 */
#include "journal/code_lookup.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_host.h"
#include "shell/period_fixture.h"

namespace zorv {
namespace {

// Two banks with a branch named 本店 each, a company account at each, an account whose name
// has a quote and one that is not in use (資本金).
class CodeLookupTest : public testing::PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        // The doubled quote stores O'Neil手当, so a name that contains a quote must still be found
        // by exact match.
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "小分類", "適用")
                        VALUES ('612', 'O''Neil手当', '販売管理費', 1))");
        db_->Execute(
            R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', '三菱', 1))");
        // Both banks get a branch called 本店, which makes a lookup by branch name alone ambiguous.
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
                        ('0001', '0001100', '本店', 1), ('0005', '0005100', '本店', 1))");
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別") VALUES
                        ('0001', '0001001', '普通預金'), ('0005', '0005100', '当座預金'))");
        chart_ = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
        inUse_ = db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Snapshot);
        banks_ = db_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        branches_ = db_->OpenRecordset("Q_使用銀行支店", RecordsetType::Snapshot);
        // sources_ holds raw pointers into the unique_ptr members, so it stays valid only while
        // the fixture lives; inUse_ is left out and passed on its own.
        sources_ = {chart_.get(), banks_.get(), branches_.get()};
    }
    std::unique_ptr<Recordset> chart_, inUse_, banks_, branches_;
    CodeLookupSources sources_;
};

TEST_F(CodeLookupTest, CodeByNameForEachKind) {
    struct {
        int kind;
        std::string name;
        std::string code;
    } cases[] = {
        {2, "現金", "111"},       {3, "現金", "111"},  {2, "資本金", "311"},  // not in use, still found
        {2, "O'Neil手当", "612"}, {3, "O'Neil", ""},   {2, "現金 ", ""},     {2, "', '", ""},
        {4, "みずほ", "0001"},    {4, "三菱", "0005"}, {4, "りそな", ""},    {5, "東京", "0001001"},
        {5, "本店", "0001100"},  // name only: the first bank's branch wins
        {1, "現金", ""},          {6, "現金", ""},     {4, "", ""},
    };
    // Matching is exact: a trailing space or a prefix such as O'Neil finds nothing, and kinds 1
    // and 6 or an empty name give an empty code.
    for (const auto& c : cases)
        EXPECT_EQ(LookupCodeByName(sources_, c.kind, c.name), c.code) << c.kind << " " << c.name;

    // A match leaves the chart on the account's row.
    LookupCodeByName(sources_, 2, "仕入");
    EXPECT_EQ(chart_->Text("勘定科目コード"), "511");
    EXPECT_EQ(chart_->Text("小分類"), "売上原価");
    // An empty name leaves it where it stood.
    EXPECT_EQ(LookupCodeByName(sources_, 2, ""), "");
    EXPECT_EQ(chart_->Text("勘定科目コード"), "511");

    // With no recordsets supplied, the lookup returns an empty code.
    EXPECT_EQ(LookupCodeByName(CodeLookupSources{}, 2, "現金"), "");
}

TEST_F(CodeLookupTest, BranchOfTheNamedBank) {
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "三菱", "本店"), "0005100");
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "みずほ", "本店"), "0001100");
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "三菱", "東京"), "");  // 東京 is みずほ's
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "りそな", "本店"), "");
    // An empty bank name falls back to the name-only rule, so the first bank's 本店 wins.
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "", "本店"), "0001100");
    EXPECT_EQ(LookupBranchCodeForLine(sources_, "三菱", ""), "");
    // A lookup by bank code leaves branches_ on the matching row.
    EXPECT_EQ(LookupBranchCodeOfBank(*branches_, "0005", "本店"), "0005100");
    EXPECT_EQ(branches_->Text("支店コード"), "0005100");
}

TEST_F(CodeLookupTest, AccountNameByCodeAmongAccountsInUse) {
    ScriptedHost host;
    EXPECT_EQ(LookupAccountNameByCode(*inUse_, host, "511"), "仕入");
    EXPECT_EQ(host.BeepCount(), 0);
    EXPECT_TRUE(host.Messages().empty());

    // Each miss gives exactly one beep and one OK-only message with an empty title. ClearRecord
    // resets the host's record between codes.
    for (std::string code : {"311", "999", "", "1'1"}) {  // 311 exists but is not in use
        host.ClearRecord();
        EXPECT_EQ(LookupAccountNameByCode(*inUse_, host, code), "") << code;
        EXPECT_EQ(host.BeepCount(), 1);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0].text, "勘定科目コードが登録されていません");
        EXPECT_EQ(host.Messages()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(host.Messages()[0].title, "");
    }

    // WHERE 0 gives the same columns with no rows, so even a known code misses and beeps.
    auto empty = db_->OpenRecordset("SELECT * FROM \"Q_使用勘定科目表\" WHERE 0", RecordsetType::Snapshot);
    host.ClearRecord();
    EXPECT_EQ(LookupAccountNameByCode(*empty, host, "511"), "");
    EXPECT_EQ(host.BeepCount(), 1);
}

}  // namespace
}  // namespace zorv
