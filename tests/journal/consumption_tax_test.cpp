/*
 * Checks the consumption-tax arithmetic and the rate lookup by date. A table of amounts, rates and
 * expected results drives ComputeTaxExclusive and ComputeTaxInclusive in all three rounding modes,
 * and any other mode string must give 0. TaxRateTest then seeds three dated rates and a rounding
 * setting. It checks that LookupTaxRate picks the rate in force on a date, and that
 * CalcTaxExclusive and CalcTaxInclusive combine that rate with the stored rounding mode.
 */
#include "journal/consumption_tax.h"

#include <gtest/gtest.h>

#include <limits>

#include "shell/period_fixture.h"

namespace zorv {
namespace {

// Amounts are 32-bit but results are 64-bit. Each result array is indexed like modes in the test:
// down, half-up, up.
struct TaxCase {
    std::int32_t amount;
    int rate;
    std::int64_t exclusive[3];  // 端数処理 "1", "2", "3"
    std::int64_t inclusive[3];
};

// Ceiling is a true ceiling, halves round away from zero and a negative amount gives the
// negative of the positive amount's tax.
const TaxCase kTaxCases[] = {
    {12345, 10, {1234, 1235, 1235}, {1122, 1122, 1123}},
    {12340, 10, {1234, 1234, 1234}, {1121, 1122, 1122}},
    {12341, 10, {1234, 1234, 1235}, {1121, 1122, 1122}},
    {11000, 10, {1100, 1100, 1100}, {1000, 1000, 1000}},
    {10800, 8, {864, 864, 864}, {800, 800, 800}},
    {1001, 8, {80, 80, 81}, {74, 74, 75}},
    {105, 10, {10, 11, 11}, {9, 10, 10}},
    {5, 10, {0, 1, 1}, {0, 0, 1}},
    {-12345, 10, {-1234, -1235, -1235}, {-1122, -1122, -1123}},
    {-5, 10, {0, -1, -1}, {0, 0, -1}},
    {0, 10, {0, 0, 0}, {0, 0, 0}},
    {12345, 0, {0, 0, 0}, {0, 0, 0}},
    // 64-bit products: past 214,748,364 yen at 10 % the 32-bit product would overflow.
    {std::numeric_limits<std::int32_t>::max(),
     10,
     {214748364, 214748365, 214748365},
     {195225786, 195225786, 195225787}},
    {std::numeric_limits<std::int32_t>::min(),
     10,
     {-214748364, -214748365, -214748365},
     {-195225786, -195225786, -195225787}},
};

TEST(ConsumptionTax, TableOverAmountRateAndRounding) {
    const std::string_view modes[] = {kRoundDown, kRoundHalfUp, kRoundUp};
    for (const TaxCase& c : kTaxCases) {
        // For 12345 at 10 % the exclusive tax is 1234.5, giving 1234, 1235, 1235. The inclusive
        // tax is 12345 × 10 / 110 ≈ 1122.27, giving 1122, 1122, 1123.
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(ComputeTaxExclusive(c.amount, c.rate, modes[m]), c.exclusive[m])
                << c.amount << " at " << c.rate << "% mode " << modes[m];
            EXPECT_EQ(ComputeTaxInclusive(c.amount, c.rate, modes[m]), c.inclusive[m])
                << c.amount << " at " << c.rate << "% mode " << modes[m];
        }
        // Empty, out-of-range and non-digit mode strings give 0 for every row of the table.
        for (std::string_view other : {"", "0", "4", "x"}) {
            EXPECT_EQ(ComputeTaxExclusive(c.amount, c.rate, other), 0);
            EXPECT_EQ(ComputeTaxInclusive(c.amount, c.rate, other), 0);
        }
    }
    // At -100 % the inclusive formula's 100 + rate is zero, and the expected result is 0.
    EXPECT_EQ(ComputeTaxInclusive(1000, -100, kRoundDown), 0);  // a nonsense rate divides by nothing
}

class TaxRateTest : public testing::PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        // Rows go in out of date order, and the 1997 rate has no simplified rate. Mode '3' makes
        // the window routines round up.
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES
            ('2019-10-01', 10, 8), ('1997-04-01', 5, NULL), ('2014-04-01', 8, 6))");
        db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '3')");
        rates_ = db_->OpenRecordset("Q_消費税率", RecordsetType::Snapshot);
        settings_ = db_->OpenRecordset("会計設定", RecordsetType::Snapshot);
    }
    std::unique_ptr<Recordset> rates_, settings_;
};

TEST_F(TaxRateTest, RateAppliesFromItsOwnDate) {
    struct {
        Date date;
        bool simplified;
        int rate;
    } cases[] = {
        {{1997, 3, 31}, false, 0},
        {{1997, 4, 1}, false, 5},
        {{2014, 3, 31}, false, 5},
        {{2014, 4, 1}, false, 8},
        {{2019, 9, 30}, false, 8},
        {{2019, 10, 1}, false, 10},
        {{2024, 4, 1}, false, 10},
        {{2019, 10, 1}, true, 8},
        {{2014, 4, 1}, true, 6},
        {{2000, 1, 1}, true, 0},  // an empty 簡易税率 counts as 0
        {{}, false, 0},           // no date, no rate
    };
    // Each rate applies from its own date up to the day before the next one: 2014-03-31 still gets
    // 5 and 2014-04-01 gets 8. Before 1997-04-01, or with an empty date, there is no rate.
    for (const auto& c : cases)
        EXPECT_EQ(LookupTaxRate(*rates_, c.date, true, c.simplified), c.rate)
            << ToIsoText(c.date) << (c.simplified ? " simplified" : "");
    // With the third argument false, the lookup gives 0 even where a rate is in force.
    EXPECT_EQ(LookupTaxRate(*rates_, {2024, 4, 1}, false, false), 0);
}

TEST_F(TaxRateTest, WindowRoutinesReadRateAndRounding) {
    // Rounding up: 1001 at 10 % is 100.1 → 101 and at 8 % is 80.08 → 81. Inclusive at 8 % is 1001
    // × 8 / 108 ≈ 74.1 → 75, and the simplified rate on 2019-10-01 is also 8, giving the same 75.
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {2019, 10, 1}, 1001, true, false), 101);
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {2019, 9, 30}, 1001, true, false), 81);
    EXPECT_EQ(CalcTaxInclusive(*rates_, *settings_, {2019, 9, 30}, 1001, true, false), 75);
    EXPECT_EQ(CalcTaxInclusive(*rates_, *settings_, {2019, 10, 1}, 1001, true, true), 75);
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {2019, 10, 1}, 1001, false, false), 0);
    EXPECT_EQ(CalcTaxInclusive(*rates_, *settings_, {2019, 10, 1}, 1001, false, true), 0);
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {1990, 1, 1}, 1001, true, false), 0);

    // A NULL rounding mode is not a valid mode, so the tax is 0. The snapshot is reopened so it
    // sees the update.
    db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = NULL)");
    settings_->Reopen();
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {2019, 10, 1}, 1001, true, false), 0);

    // With no rates at all, the result is 0 even though the rounding mode is valid.
    db_->Execute(R"(DELETE FROM "T_消費税率")");
    db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '1')");
    rates_->Reopen();
    settings_->Reopen();
    EXPECT_EQ(CalcTaxExclusive(*rates_, *settings_, {2019, 10, 1}, 1001, true, false), 0);
}

}  // namespace
}  // namespace zorv
