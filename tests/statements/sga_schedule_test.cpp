#include "statements/sga_schedule.h"

#include <gtest/gtest.h>

#include "books/test_text.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

using statements::AmountUnit;
using statements::SgaAmount;

// A schedule line: the name in 16 bytes, a blank, the amount in 18 characters.
std::string Sga(const std::string& name, std::int64_t amount) {
    return Fit(name, 16) + " " + Right(Format(amount, kAmount12), 18);
}

class SgaScheduleTest : public StatementTest {
  protected:
    // 給与手当 moved on the debit side; 旅費交通費 only an opening balance; 通信費 moved to a 0
    // balance; 雑費 credited below 0; a name longer than 16 bytes; and an SG&A account placed
    // after an account of another class, which ends the run.
    void SetUp() override {
        StatementTest::SetUp();
        AddAccount("612", "旅費交通費", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("613", "通信費", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("614", "雑費", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("615", "広告宣伝費あいうえお", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("620", "受取利息", "経常損益", "営業外収益", "営業外収益", 1);
        AddAccount("621", "離れた経費", "経常損益", "営業外費用", "販売管理費", 0);
        SetAmounts("611", 0, 300000, 20000);  // 280,000
        SetAmounts("612", 5000, 0, 0);        // list 0, paper 5,000
        SetAmounts("613", 0, 700, 700);       // balance 0: on neither
        SetAmounts("614", 0, 100, 600);       // -500
        SetAmounts("615", 0, 1234, 0);
        SetAmounts("620", 0, 0, 10);
        SetAmounts("621", 0, 999, 0);
        CloseBooks();
    }
    std::vector<std::string> ListLines(SgaAmount amount, AmountUnit unit = AmountUnit::Yen) {
        auto accounts = Accounts();
        return statements::SgaScheduleLines(statements::BuildSgaSchedule(*accounts, amount), unit);
    }
    std::unique_ptr<RecordingPrinter> Printed(AmountUnit unit = AmountUnit::Yen) {
        auto accounts = Accounts();
        auto printer = JobPrinter();
        statements::PrintSgaSchedule(*printer, statements::BuildSgaSchedule(*accounts, SgaAmount::Balance), unit,
                                     TitleHeader(*printer, "販売費及び一般管理費内訳書"));
        printer->EndDoc();
        return printer;
    }
};

TEST_F(SgaScheduleTest, TabListsMovementsAndPaperBalances) {
    // On the tab each account's movement: 280,000 + 0 - 500 + 1,234 = 280,734.
    EXPECT_EQ(ListLines(SgaAmount::Movement),
              (std::vector<std::string>{Sga("給与手当", 280000), Sga("旅費交通費", 0), Sga("雑費", -500),
                                        Sga("広告宣伝費あいうえお", 1234), " ", Sga("合計", 280734)}));
    // On paper the balances: 280,000 + 5,000 - 500 + 1,234 = 285,734.
    auto printer = Printed();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    EXPECT_EQ(printer->PageLines(1),
              (std::vector<std::string>{AtColumn10("販売費及び一般管理費内訳書"), AtColumn10(Sga("給与手当", 280000)),
                                        AtColumn10(Sga("旅費交通費", 5000)), AtColumn10(Sga("雑費", -500)),
                                        AtColumn10(Sga("広告宣伝費あいうえお", 1234)),
                                        AtColumn10(Sga("合計", 285734))}));
    EXPECT_EQ(Fit("広告宣伝費あいうえお", 16), "広告宣伝費あいう");
    EXPECT_EQ(Cp932Width(Sga("給与手当", 0)), 35);
}

TEST_F(SgaScheduleTest, PrintedLinesStandOneTextLineApartWithAdvancesAroundThem) {
    auto printer = Printed();
    auto runs = printer->PageRuns(1);
    ASSERT_EQ(runs.size(), 6u);
    const double line = printer->textHeight("1");
    // One advance (1.3 lines) between the header's gap and the first account.
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(runs[i].y - runs[i - 1].y, line, 0.01) << runs[i].text;
    // The total: one line of its own and one advance below the last account.
    EXPECT_NEAR(runs[5].y - runs[4].y, line + 1.3 * line, 0.01);
}

TEST_F(SgaScheduleTest, NoSgaAccountInUseGivesTheHeadingAndAZeroTotal) {
    for (const char* code : {"611", "612", "613", "614", "615", "621"}) NotInUse(code);
    EXPECT_EQ(ListLines(SgaAmount::Movement), (std::vector<std::string>{" ", Sga("合計", 0)}));
    auto printer = Printed();
    EXPECT_EQ(printer->PageLines(1),
              (std::vector<std::string>{AtColumn10("販売費及び一般管理費内訳書"), AtColumn10(Sga("合計", 0))}));
    // An empty chart as well.
    db_->Execute(R"(DELETE FROM "T_勘定科目")");
    EXPECT_EQ(ListLines(SgaAmount::Balance), (std::vector<std::string>{" ", Sga("合計", 0)}));
}

TEST_F(SgaScheduleTest, SumsBeyond32BitsAndMillionsTruncated) {
    SetAmounts("611", 0, 2'000'000'000, 0);
    SetAmounts("612", 0, 2'000'000'000, 0);
    SetAmounts("614", 0, 0, 1'500'000);
    SetAmounts("615", 0, 0, 0);
    CloseBooks();
    // 2,000,000,000 × 2 − 1,500,000 = 3,998,500,000.
    EXPECT_EQ(ListLines(SgaAmount::Movement).back(), Sga("合計", 3'998'500'000LL));
    // In millions: 2,000, 2,000, -1 (truncated toward zero), total 3,998 from the exact sum.
    EXPECT_EQ(ListLines(SgaAmount::Balance, AmountUnit::Millions),
              (std::vector<std::string>{Sga("給与手当", 2000), Sga("旅費交通費", 2000), Sga("雑費", -1), " ",
                                        Sga("合計", 3998)}));
}

TEST_F(SgaScheduleTest, LongScheduleContinuesOnB5WithTheHeader) {
    for (int i = 0; i < 80; ++i)
        AddAccount("6" + std::to_string(1500 + i), "経費" + std::to_string(i), "経常損益", "販売管理費", "販売管理費", 0);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 10 WHERE "勘定科目名" LIKE '経費%')");
    CloseBooks();
    auto accounts = Accounts();
    auto schedule = statements::BuildSgaSchedule(*accounts, SgaAmount::Balance);
    ASSERT_EQ(schedule.lines.size(), 84u);
    auto printer = JobPrinter(kB5Width, kB5Height);
    statements::PrintSgaSchedule(*printer, schedule, AmountUnit::Yen, TitleHeader(*printer, "販売費及び一般管理費内訳書"));
    printer->EndDoc();
    ASSERT_GE(printer->pagesPerJob().at(0), 2);
    std::vector<std::string> printed = LinesBelowHeaders(*printer, "販売費及び一般管理費内訳書", kB5Height);
    std::vector<std::string> expected;
    for (const std::string& line : statements::SgaScheduleLines(schedule, AmountUnit::Yen))
        if (line != " ") expected.push_back(AtColumn10(line));
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace zorv::testing
