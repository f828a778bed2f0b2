// The journals that sum the period's journal (the 外税 and 内税 settlements, the month-end 内税
// journal) on the sample company beside a row the totals pass cannot count: each posts nothing
// and gives the totals' refusal; with the row mended, it posts, and counts the row.
#include <gtest/gtest.h>

#include <string>

#include "closing/automatic_journals_fixture.h"

namespace zorv::testing {
namespace {

class AutomaticJournalsUncountedRowsTest : public AutomaticJournalsTest {};

TEST_F(AutomaticJournalsUncountedRowsTest, EachJournalThatSumsTheJournalPostsNothingBesideARowTheTotalsRefuse) {
    const std::string header = "次の仕訳を集計できません。\n";
    const std::string accountsHeader = "次の勘定科目の仕訳を集計できません。\n";
    const std::string withoutDate =
        "日付のない仕訳があります（仕訳1行）\n"
        "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから、やり直してください。";
    const std::string beforePeriod =
        "会計期間（2025/04/01～2026/03/31）より前の日付の仕訳があります（仕訳1行）\n"
        "仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、削除してから、やり直してください。";
    const std::string withoutCode =
        "借方または貸方に勘定科目のない仕訳があります（仕訳1行）\n"
        "仕訳入力でその伝票を呼び出して勘定科目を入力し、更新してから、やり直してください。";
    const std::string outOfUse =
        "勘定科目「725 賃借料」は使用していない勘定科目です（仕訳1行）\n"
        "導入初期設定の期首残高設定で「使用」にしてから、やり直してください。";
    const std::string nothingPosted = "\n仕訳は登録していません。";
    const AutomaticRun exclusive{"Form34", 5, 0, 4}, inclusive{"Form34", 5, 0, -1}, monthEnd{"Form9", 8, 1, 36};
    struct Case {
        const char* what;
        const char* prepare;  // SQL run on the fresh copy
        AutomaticRun run;
        const char* row;    // the row's date, codes and amount, as SQL values
        std::string told;   // up to the last line
        const char* mend;   // SQL
        std::int64_t due;   // the 外税 settlement's 確定納付額 once mended; -1: not looked at
    };
    constexpr const char* kDated = R"(UPDATE "T_仕訳" SET "日付" = '2025-06-30' WHERE "摘要" = '手入力の行')";
    const Case cases[] = {
        // Tax received 10,000 without a date: the settlement would be 10,000 short once it is dated.
        {"外税 settlement, no date", "", exclusive, "NULL, '112', '311', 10000", header + withoutDate, kDated, 2068000},
        {"外税 settlement, before the period", "", exclusive, "'2025-03-31', '112', '311', 10000",
         header + beforePeriod, kDated, 2068000},
        {"外税 settlement, on an account out of use", "", exclusive, "'2025-06-30', '725', '101', 5000",
         accountsHeader + outOfUse, R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "勘定科目コード" = '725')", 2058000},
        {"内税 settlement, a sale without a date", kInclusiveTax, inclusive, "NULL, '112', '501', 110000",
         header + withoutDate, kDated, -1},
        {"内税 settlement, without a code", kInclusiveTax, inclusive, "'2025-06-30', '112', '', 110000",
         accountsHeader + withoutCode,
         R"(UPDATE "T_仕訳" SET "貸方コード" = '501' WHERE "摘要" = '手入力の行')", -1},
        {"month-end 内税 journal, a sale without a date", kInclusiveTax, monthEnd, "NULL, '112', '501', 110000",
         header + withoutDate, kDated, -1},
        {"month-end 内税 journal, before the period", kInclusiveTax, monthEnd, "'2024-06-30', '112', '501', 110000",
         header + beforePeriod, R"(DELETE FROM "T_仕訳" WHERE "摘要" = '手入力の行')", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusedUntilMended(
            c.run, c.prepare,
            [&] {
                db_->Execute(std::string(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード",
                                            "入金", "出金", "摘要", "決算仕訳") SELECT '250630120000', 1, )") +
                             c.row + R"(, 0, '手入力の行', 0)");
                // The amount on both sides.
                db_->Execute(R"(UPDATE "T_仕訳" SET "出金" = "入金" WHERE "摘要" = '手入力の行')");
            },
            c.told + nothingPosted, [&] { db_->Execute(c.mend); });
        if (c.due >= 0) {
            EXPECT_EQ(db_->QueryValue(R"(SELECT "出金" FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" = '（確定納付額）')").Int64(),
                      c.due);
        }
    }
}

}  // namespace
}  // namespace zorv::testing
