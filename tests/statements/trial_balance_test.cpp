#include "statements/trial_balance.h"

#include <gtest/gtest.h>

#include "books/test_text.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

using statements::AmountUnit;

std::string Amount(std::int64_t amount) {
    return Right(Format(amount, kAmount), 16);
}
std::string TbLine(const std::string& db, const std::string& dt, const std::string& name, const std::string& ct,
                   const std::string& cb) {
    return db + " " + dt + "　" + Fit(name, 20) + " " + ct + " " + cb;
}
const std::string kNone = Blank(16);
const std::string kDashLine = TbLine(std::string(16, '-'), std::string(16, '-'), "", std::string(16, '-'),
                                     std::string(16, '-'));

class TrialBalanceTest : public StatementTest {
  protected:
    // 現金 moved both ways; 普通預金 only an opening balance; 売掛金 equal totals; 買掛金 only
    // credits; 仕入 a negative debit total (a reversing entry); the rest of the chart untouched.
    void SetUp() override {
        StatementTest::SetUp();
        SetAmounts("111", 0, 1000, 300);
        SetAmounts("112", 5000, 0, 0);
        SetAmounts("121", 0, 300, 300);
        SetAmounts("211", 0, 0, 500);
        SetAmounts("511", 0, -200, 0);
    }
};

TEST_F(TrialBalanceTest, LinesAndTotalsOnASmallChart) {
    auto accounts = Accounts();
    std::vector<std::string> expected = {
        TbLine(Amount(700), Amount(1000), "現金", Amount(300), kNone),
        TbLine(kNone, Amount(300), "売掛金", Amount(300), kNone),
        TbLine(kNone, kNone, "買掛金", Amount(500), Amount(500)),
        TbLine(kNone, Amount(-200), "仕入", kNone, Amount(200)),
        kDashLine,
        // Debit balances 700; debit totals 1000 + 300 - 200; credit totals 300 + 300 + 500;
        // credit balances 500 + 200.
        TbLine(Amount(700), Amount(1100), "", Amount(1100), Amount(700)),
    };
    EXPECT_EQ(statements::TrialBalanceLines(*accounts, AmountUnit::Yen), expected);
    EXPECT_EQ(Cp932Width(expected[0]), 89);
}

TEST_F(TrialBalanceTest, NoMovementGivesZeroTotalsAndMillionsTruncate) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 0, "貸方合計" = 0)");
    auto accounts = Accounts();
    EXPECT_EQ(statements::TrialBalanceLines(*accounts, AmountUnit::Yen),
              (std::vector<std::string>{kDashLine, TbLine(Amount(0), Amount(0), "", Amount(0), Amount(0))}));

    // In millions each figure is cut below a million, the totals from their exact yen sums.
    SetAmounts("111", 0, 1'234'567'890, 1'500'000);
    SetAmounts("211", 0, 0, 1'500'000);
    SetAmounts("121", 0, 2'147'000'000, 0);
    accounts = Accounts();
    auto lines = statements::TrialBalanceLines(*accounts, AmountUnit::Millions);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], TbLine(Amount(1233), Amount(1234), "現金", Amount(1), kNone));
    EXPECT_EQ(lines[2], TbLine(kNone, kNone, "買掛金", Amount(1), Amount(1)));
    // 1,233,067,890 + 2,147,000,000 = 3,380,067,890 in 64 bits: 3,380; the lines add up to 3,380 too.
    EXPECT_EQ(lines[4], TbLine(Amount(3380), Amount(3381), "", Amount(3), Amount(1)));
}

TEST_F(TrialBalanceTest, PrintHasTheHeaderOnceAndEndsThePage) {
    auto accounts = Accounts();
    auto printer = JobPrinter();
    statements::PrintTrialBalance(*printer, *accounts, AmountUnit::Yen, TitleHeader(*printer, "合計残高試算表"));
    printer->EndDoc();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    std::vector<std::string> expected = {AtColumn10("合計残高試算表")};
    for (const std::string& line : statements::TrialBalanceLines(*accounts, AmountUnit::Yen))
        expected.push_back(AtColumn10(line));
    EXPECT_EQ(printer->PageLines(1), expected);
    // A statement printed after it starts on a new page.
    printer->Print({"next"});
    printer->EndDoc();
    EXPECT_EQ(printer->PageLines(1, 2), std::vector<std::string>{"next"});
}

TEST_F(TrialBalanceTest, EmptyChartPrintsTotalsWithoutHeader) {
    db_->Execute(R"(DELETE FROM "T_勘定科目")");
    auto accounts = Accounts();
    auto printer = JobPrinter();
    statements::PrintTrialBalance(*printer, *accounts, AmountUnit::Yen, TitleHeader(*printer, "合計残高試算表"));
    printer->EndDoc();
    EXPECT_EQ(printer->PageLines(1),
              (std::vector<std::string>{AtColumn10(kDashLine),
                                        AtColumn10(TbLine(Amount(0), Amount(0), "", Amount(0), Amount(0)))}));
}

TEST_F(TrialBalanceTest, LongChartContinuesOnB5WithTheHeader) {
    for (int i = 0; i < 90; ++i)
        AddAccount("13" + std::to_string(100 + i), "科目" + std::to_string(i), "資産の部", "流動資産", "他流動資産", 0);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 10 WHERE "勘定科目名" LIKE '科目%')");
    auto accounts = Accounts();
    auto printer = JobPrinter(kB5Width, kB5Height);
    statements::PrintTrialBalance(*printer, *accounts, AmountUnit::Yen, TitleHeader(*printer, "合計残高試算表"));
    printer->EndDoc();
    ASSERT_GE(printer->pagesPerJob().at(0), 2);
    std::vector<std::string> printed = LinesBelowHeaders(*printer, "合計残高試算表", kB5Height);
    std::vector<std::string> expected;
    for (const std::string& line : statements::TrialBalanceLines(*accounts, AmountUnit::Yen))
        expected.push_back(AtColumn10(line));
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace zorv::testing
