// Form34's automatic closing journals: the consumption-tax settlement voucher (消費税精算仕訳登録)
// and the depreciation journal from the fixed-asset register (減価償却費仕訳登録).
#include <vector>

#include "closing/form34_voucher_fixture.h"

namespace zorv::testing {
namespace {

constexpr int kSettlementButton = 5;
constexpr int kDepreciationButton = 10;

using Form34TaxSettlementTest = AutomaticClosingTest;
using Form34DepreciationTest = AutomaticClosingTest;

// The four-line voucher of 外税, with the tax received net of returns.
std::vector<PostedLine> ExclusiveVoucher(std::int64_t received, std::int64_t paid, std::int64_t interim,
                                                         std::int64_t due, std::int64_t remainder) {
    return {{"消費税精算", "212", received, "131", paid},
            {"（中間消費税支払）", "212", 0, "135", interim},
            {"（確定納付額）", "212", 0, "213", due},
            {"（消費税雑収入）", "212", 0, "721", remainder}};
}

TEST_F(Form34TaxSettlementTest, ExclusiveTaxUnderStandardAndSimplifiedFiling) {
    // Sales 3,000,000 with 300,000 tax, a return of 20,000 tax (a debit of 仮受消費税);
    // purchases 1,000,000 with 100,000 tax, a purchase return of 10,000 tax; interim 50,500;
    // a closing row on both tax accounts, which does not count.
    Journal("121", "411", 3000000);
    Journal("121", "212", 300000);
    Journal("212", "121", 20000);
    Journal("511", "211", 1000000);
    Journal("131", "211", 100000);
    Journal("211", "131", 10000);
    Journal("135", "112", 50500);
    Journal("212", "131", 999, true);
    // received 300,000 − 20,000 = 280,000; paid 100,000 − 10,000 = 90,000;
    // due 280,000 − 50,500 − 90,000 = 139,500 → 139,000 and a remainder of 500.
    const auto expected = ExclusiveVoucher(280000, 90000, 50500, 139000, 500);
    for (const char* filing : {"3", "2"}) {  // 原則課税, 簡易課税
        db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')");
        Settings(filing, "1");
        Form34& form = Open();
        const int listed = form.List2.ListCount();
        form.Command1[kSettlementButton].UserClick();
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(Posted(), expected) << filing;
        // One voucher: one number, lines 1 to 4.
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"240510100000/1", "240510100000/2", "240510100000/3",
                                                       "240510100000/4"}));
        EXPECT_EQ(form.List2.ListCount(), listed + 4);  // the closing journal list refilled
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(Form34TaxSettlementTest, TheAmountDueSplitsIntoThousandsAndARemainder) {
    struct Case {
        std::int64_t received, paid, interim, due, remainder;
    };
    const Case cases[] = {
        {1000000, 600000, 150000, 250000, 0},     // the whole thousands
        {223456, 100000, 0, 123000, 456},         // 123,456 before the split
        {10000, 11234, 0, -1234, 0},              // a refund is paid to the yen: all of it to 未払消費税
        {88000, 109800, 0, -21800, 0},            // a refund of 21,800, nothing to 雑収入
        {10000, 9500, 1000, -500, 0},             // the interim payment above the tax due
        {10000, 9000, 0, 1000, 0},                // exactly a thousand
        {30000000, 1000000, 2000000, 27000000, 0} // sales of 300,000,000 at 10 %
    };
    Settings("3", "1");
    Form34& form = Open();
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Journal("121", "212", c.received);
        Journal("131", "211", c.paid);
        if (c.interim) Journal("135", "112", c.interim);
        form.Command1[kSettlementButton].UserClick();
        EXPECT_EQ(Posted(), ExclusiveVoucher(c.received, c.paid, c.interim, c.due, c.remainder)) << c.received;
    }
}

TEST_F(Form34TaxSettlementTest, InclusiveTaxIsTheTaxContainedInEachRow) {
    struct Case {
        const char* rounding;
        std::int64_t sales, cost;
        const char* year;
        const char* month;
        std::int64_t income, deducted;
    };
    // Each half of the sales and of the cost is a row of its own, taxed at 10 / 110 and rounded
    // by 端数処理: 617,283 / 11 = 56,116.64, 617,284 / 11 = 56,116.73, 382,716 / 11 = 34,792.36.
    const Case cases[] = {
        {"1", 1234567, 765432, "2025年", "3月", 56116 + 56116, 2 * 34792},
        {"2", 1234567, 765432, "2025年", "3月", 56117 + 56117, 2 * 34792},
        {"3", 1234567, 765432, "2025年", "3月", 56117 + 56117, 2 * 34793},
        // 150,000,000 / 11 = 13,636,363.64 (× 10 beyond 32 bits); 55,000,000 / 11 = 5,000,000.
        {"2", 300000000, 110000000, "2025年", "3月", 2 * 13636364, 2 * 5000000},
        {"1", 300000000, 110000000, "2025年", "3月", 2 * 13636363, 2 * 5000000},
        // Sales of 3,300,000,000 on two rows: the sum itself beyond 32 bits.
        {"1", 3300000000, 1100000000, "2025年", "3月", 300000000, 100000000},
        // The rate of each row's date, not of the closing date (8 % from 2025/4/1 on, a closing
        // date after the period, asked about): 540,000 / 11.
        {"1", 1080000, 0, "2025年", "4月", 2 * 49090, 0},
    };
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Settings("3", "2", c.rounding);
        Journal("121", "411", c.sales / 2);
        Journal("121", "411", c.sales - c.sales / 2);
        Journal("511", "211", c.cost / 2);
        Journal("511", "211", c.cost - c.cost / 2, true);  // a closing entry counts under 内税
        const bool after = c.month[0] == '4';
        db_->Execute(R"(DELETE FROM "T_消費税率" WHERE "日付" = '2025-04-01')");
        if (after) db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES ('2025-04-01', 8))");
        Form34& form = Open();
        SetDate(c.year, c.month, after ? "30日" : "31日");
        if (after) host_.QueueAnswer(MsgResult::Yes);  // a date outside the period
        form.Command1[kSettlementButton].UserClick();
        EXPECT_EQ(Posted("1", after ? Date{2025, 4, 30} : Date{2025, 3, 31}),
                  InclusiveSettlementLines(c.income, c.deducted))
            << c.rounding << " " << c.sales;
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(Form34TaxSettlementTest, OnlyThePeriodsRowsAreSettled) {
    // The period runs from 2024/04/01 to 2025/03/31; rows of the next period (entered before the
    // year update) belong to its settlement.
    struct Case {
        const char* name;
        const char* method;
        std::int64_t amount;  // 外税: the amount due; 内税: the voucher's amount
    };
    const Case cases[] = {
        // received 100,000, paid 30,000, interim 20,000: 50,000 due.
        {"exclusive", "1", 50000},
        // sales 1,100,000 and cost 550,000 at 10 % inclusive: 100,000 − 50,000.
        {"inclusive", "2", 50000},
    };
    // The same rows on the period's first and last day and, three times over (the cost as a
    // closing entry, which 内税 would count), on the next period's first. (Rows of the day before
    // the period, which no period counts, are refused: AutomaticJournalsUncountedRowsTest.)
    for (const char* date : {"2024-04-01", "2025-03-31", "2025-04-01"}) {
        const bool outside = std::string(date) < "2024-04-01" || std::string(date) > "2025-03-31";
        const std::int64_t times = outside ? 3 : 1;
        Journal("121", "212", 50000 * times, false, date);
        Journal("131", "211", 15000 * times, false, date);
        Journal("135", "112", 10000 * times, false, date);
        Journal("121", "411", 550000 * times, false, date);
        Journal("511", "211", 275000 * times, outside, date);
    }
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')");
        Settings("3", c.method, "1");
        Form34& form = Open();
        form.Command1[kSettlementButton].UserClick();
        if (c.method[0] == '1') {
            EXPECT_EQ(Posted(), ExclusiveVoucher(100000, 30000, 20000, c.amount, 0)) << c.name;
        } else {
            EXPECT_EQ(Posted(), InclusiveSettlementLines(100000, 100000 - c.amount)) << c.name;
        }
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(Form34TaxSettlementTest, ASecondSettlementIsAskedFirst) {
    Settings("3", "1");
    Journal("121", "212", 100000);
    Form34& form = Open();
    form.Command1[kSettlementButton].UserClick();
    ASSERT_EQ(PostedCount(), 4);
    // The second click of a double click: the question, No the default, nothing posted.
    host_.QueueAnswer(MsgResult::No);
    form.Command1[kSettlementButton].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "消費税の精算仕訳は登録済みです　もう一度作成しますか？");
    EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(PostedCount(), 4);
    // Yes: a second voucher of its own with the same amounts (the first is closing rows).
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[kSettlementButton].UserClick();
    EXPECT_EQ(Posted(R"("伝票番号" = '240510100001')"), Posted(R"("伝票番号" = '240510100000')"));
    EXPECT_EQ(PostedCount(), 8);
}

TEST_F(Form34TaxSettlementTest, NothingIsPostedWithoutAVoucherOrOnARefusal) {
    struct Case {
        const char* name;
        const char* filing;
        const char* method;
        const char* missingAccount;  // removed from the chart
        const char* day;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {"exempt", "1", "1", nullptr, "31日", ""},
        {"entered apart", "3", "3", nullptr, "31日", ""},
        {"no tax computation", "3", "4", nullptr, "31日", ""},
        {"exclusive without 雑収入", "3", "1", "721", "31日",
         "勘定科目が登録されていません　仮受消費税、仮払消費税、仮払金、未払消費税、雑収入"},
        {"inclusive without 租税公課", "2", "2", "621", "31日", "租税公課、未払消費税の勘定科目が登録されていません"},
        {"no calendar date", "3", "1", nullptr, "32日", "日付が正しくありません"},
    };
    Journal("121", "212", 100000);
    Journal("121", "411", 1100000);
    for (const Case& c : cases) {
        Settings(c.filing, c.method);
        if (c.missingAccount) db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '他' WHERE "勘定科目コード" = ?)",
                                           {c.missingAccount});
        Form34& form = Open();
        form.Combo2[2].setText(c.day);
        host_.ClearRecord();
        if (c.missingAccount) host_.QueueAnswer(MsgResult::Ok);
        form.Command1[kSettlementButton].UserClick();
        EXPECT_EQ(host_.LastMessage(), c.message) << c.name;
        if (c.missingAccount) {
            EXPECT_EQ(host_.Messages().back().title, "精算仕訳自動作成") << c.name;
        }
        EXPECT_EQ(PostedCount(), 0) << c.name;
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '雑収入' WHERE "勘定科目コード" = '721')");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '租税公課' WHERE "勘定科目コード" = '621')");
    }
}

// The statements refreshed after a settlement count the journal as a pass of 決算処理 does: the
// settlement's lines in the totals when dated within the period, not when dated after it (asked
// about); 外税 and 内税, the accounts' four total columns compared.
TEST_F(Form34TaxSettlementTest, TheTotalsAfterASettlementAreThoseOfAFreshPass) {
    struct Case {
        const char* method;
        const char* month;
        const char* day;
    };
    const Case cases[] = {{"1", "3月", "31日"}, {"1", "4月", "1日"}, {"2", "3月", "31日"}, {"2", "4月", "1日"}};
    const auto totals = [this] {
        return db_->QueryValue(R"(SELECT group_concat("勘定科目コード" || ':' || "借方合計" || '/' || "貸方合計" || '/' ||
                                   "期末貸借合計" || '/' || "期末残高", ' ') FROM (SELECT * FROM "T_勘定科目" ORDER BY rid))")
            .Text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.month + c.day);
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Journal("121", "212", 223456);
        Journal("131", "211", 100000);
        Journal("121", "411", 1100000);
        Journal("511", "211", 550000);
        Settings("3", c.method);
        Form34& form = Open();
        SetDate("2025年", c.month, c.day);
        host_.ClearRecord();
        if (std::string(c.month) == "4月") host_.QueueAnswer(MsgResult::Yes);  // the date after the period
        form.Command1[kSettlementButton].UserClick();
        ASSERT_GT(PostedCount(), 0) << host_.LastMessage();
        const std::string afterSettlement = totals();
        form.Command1[12].UserClick();  // 決算処理
        EXPECT_EQ(afterSettlement, totals());
        windows_->UnloadAll();
        windows_->Collect();
    }
}

// A closing date outside the period is asked about before either journal is posted, with the
// journal window's question; No (the default) posts nothing.
TEST_F(AutomaticClosingTest, ADateOutsideThePeriodIsAskedAbout) {
    struct Case {
        int button;
        const char* title;
        MsgResult answer;
        std::int64_t posted;
    };
    const Case cases[] = {
        {kSettlementButton, "精算仕訳自動作成", MsgResult::No, 0},
        {kSettlementButton, "精算仕訳自動作成", MsgResult::Yes, 4},
        {kDepreciationButton, "決算処理", MsgResult::No, 0},
        {kDepreciationButton, "決算処理", MsgResult::Yes, 1},
    };
    Settings("3", "1");
    Journal("121", "212", 100000);
    db_->Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "勘定科目コード", "減価償却費")
                    VALUES ('A-01', '車両', '152', 10000))");
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')");
        Form34& form = Open();
        SetDate("2025年", "4月", "1日");
        host_.ClearRecord();
        if (c.button == kDepreciationButton) host_.QueueAnswer(MsgResult::Yes);  // its own confirmation
        host_.QueueAnswer(c.answer);
        form.Command1[c.button].UserClick();
        ASSERT_FALSE(host_.Messages().empty()) << c.button;
        const auto& asked = host_.Messages().back();
        EXPECT_EQ(asked.text, "日付が会計期間（2024/04/01～2025/03/31）の外です\n登録します　よろしいですか？");
        EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(PostedCount(), c.posted) << c.button;
        if (c.posted) {
            EXPECT_EQ(db_->QueryValue(R"(SELECT min("日付") FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')").Text(),
                      "2025-04-01");
        }
        windows_->UnloadAll();
        windows_->Collect();
    }
    // Inside the period nothing more is asked.
    db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')");
    Form34& form = Open();
    host_.ClearRecord();
    form.Command1[kSettlementButton].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(PostedCount(), 4);
}

// --- Depreciation journal ---

constexpr const char* kDepreciationQuestion = "固定資産台帳から減価償却費の仕訳を作成します よろしいですか？";

void AddAssets(Database& db, int count) {
    for (int k = 1; k <= count; ++k) {
        const std::string number = (k < 10 ? "A-0" : "A-") + std::to_string(k);
        db.Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "勘定科目コード", "減価償却費") VALUES (?, ?, ?, ?))",
                   {number, k % 2 ? "車両" : "倉庫", k % 2 ? "152" : "151", k == 5 ? 0 : 10000 * k});
    }
}

TEST_F(Form34DepreciationTest, TwelveAssetsMakeTwoVouchers) {
    AddAssets(*db_, 12);
    Form34& form = Open();
    const int listed = form.List2.ListCount();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[kDepreciationButton].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].text, kDepreciationQuestion);
    EXPECT_EQ(host_.Messages()[0].title, "決算処理");
    const auto lines = Posted();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (Line{"A-01車両", "631", 10000, "152", 10000}));
    EXPECT_EQ(lines[1], (Line{"A-02倉庫", "631", 20000, "151", 20000}));
    EXPECT_EQ(lines[4], (Line{"A-05車両", "631", 0, "152", 0}));  // a charge of 0 gets its line
    EXPECT_EQ(lines[11], (Line{"A-12倉庫", "631", 120000, "151", 120000}));
    // Ten lines to a voucher, each voucher its own number.
    std::vector<std::string> numbers;
    for (int k = 1; k <= 10; ++k) numbers.push_back("240510100000/" + std::to_string(k));
    numbers.push_back("240510100001/1");
    numbers.push_back("240510100001/2");
    EXPECT_EQ(Numbers(), numbers);
    EXPECT_EQ(form.List2.ListCount(), listed + 12);

    // A second run asks again (No the default) and posts nothing on No.
    host_.QueueAnswer(MsgResult::Yes);
    host_.QueueAnswer(MsgResult::No);
    form.Command1[kDepreciationButton].UserClick();
    EXPECT_EQ(host_.LastMessage(), "減価償却費の仕訳は登録済みです　もう一度作成しますか？");
    EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(PostedCount(), 12);
    host_.QueueAnswer(MsgResult::Yes);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[kDepreciationButton].UserClick();
    EXPECT_EQ(PostedCount(), 24);
    EXPECT_EQ(Posted(R"("伝票番号" IN ('240510100002', '240510100003'))"), lines);
}

TEST_F(Form34DepreciationTest, RefusalsPostNothing) {
    struct Case {
        const char* name;
        const char* setup;  // SQL run before the press
        const char* day;
        const char* message;  // after the confirmation; "" for none
    };
    const Case cases[] = {
        {"no 減価償却費 account", R"(UPDATE "T_勘定科目" SET "勘定科目名" = '償却' WHERE "勘定科目コード" = '631')", "31日",
         "減価償却費の勘定科目が登録されていません"},
        {"an asset without an account", R"(UPDATE "T_固定資産" SET "勘定科目コード" = NULL WHERE "管理番号" = 'A-02')",
         "31日", "固定資産「A-02 倉庫」の勘定科目が設定されていません"},
        {"an asset whose account is not in the chart",
         R"(UPDATE "T_固定資産" SET "勘定科目コード" = '999' WHERE "管理番号" = 'A-03')", "31日",
         "固定資産「A-03 車両」の勘定科目コード「999」は登録されていません"},
        {"no calendar date", "SELECT 1", "00日", "日付が正しくありません"},
        {"an empty register", R"(DELETE FROM "T_固定資産")", "31日", ""},
        // A write that fails on the third asset: the whole journal is rolled back.
        {"a failing write",
         R"(CREATE TRIGGER fail AFTER INSERT ON "T_仕訳" WHEN NEW."摘要" = 'A-03車両' BEGIN SELECT RAISE(ABORT, 'disk full'); END)",
         "31日", "データベースに書き込めませんでした。変更は保存されていません。\n"},
    };
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_固定資産")");
        db_->Execute(R"(DROP TRIGGER IF EXISTS fail)");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '減価償却費' WHERE "勘定科目コード" = '631')");
        AddAssets(*db_, 3);
        db_->Execute(c.setup);
        Form34& form = Open();
        form.Combo2[2].setText(c.day);
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[kDepreciationButton].UserClick();
        const std::string last = host_.LastMessage() == kDepreciationQuestion ? "" : host_.LastMessage();
        EXPECT_EQ(last.substr(0, std::string(c.message).size()), c.message) << c.name;
        EXPECT_EQ(last.empty(), std::string(c.message).empty()) << c.name;
        EXPECT_EQ(PostedCount(), 0) << c.name;
        windows_->UnloadAll();
        windows_->Collect();
    }
    // Esc presses the button; No at the confirmation ends the run.
    db_->Execute(R"(DROP TRIGGER IF EXISTS fail)");
    Form34& form = Open();
    form.UserFocus(form.Text1[0]);
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    form.UserKey(keys::Escape);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), kDepreciationQuestion);
    EXPECT_EQ(PostedCount(), 0);
}

}  // namespace
}  // namespace zorv::testing
