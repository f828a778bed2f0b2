/*
 * Builds balance sheets from a small chart of accounts in the statement fixture and checks their
 * text layouts and their printing. BuildBalanceSheet turns the accounts' balances into a sheet.
 * AccountFormLists splits that sheet into asset, liability and capital lists with four totals for
 * the two-column account form, and ReportFormLines gives a single list for the report form. The
 * two Print functions put those same lines on a recording printer, and the paper tests compare the
 * printed runs with the list functions' own output, so layout and printing are checked against
 * each other.
 */
#include "statements/balance_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "books/test_text.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

using statements::AmountUnit;

// An amount line of the account form (26 bytes) or the report form (30 bytes).
std::string Acc(const std::string& label, std::int64_t amount) {
    // A blank, the label fitted to 26 bytes, a blank and the amount right-aligned in 18 columns: 1
    // + 26 + 1 + 18 = 46 bytes, the width AccountFormOnTheTab checks.
    return " " + Fit(label, 26) + " " + Right(Format(amount, kAmount12), 18);
}
std::string Rep(const std::string& label, std::int64_t amount) {
    // The same layout with a 30-byte label, 50 bytes in all.
    return " " + Fit(label, 30) + " " + Right(Format(amount, kAmount12), 18);
}
// Full-width spaces push the total labels right. 8 spaces with a four-character label and 5 spaces
// with the seven-character kBoth label both make twelve characters, so the four totals line up.
const std::string kAssets = "　　　　　　　　資産合計";
const std::string kLiabilities = "　　　　　　　　負債合計";
const std::string kCapital = "　　　　　　　　資本合計";
const std::string kBoth = "　　　　　負債、資本合計";

// SetAmounts takes an opening balance, a debit and a credit, and the account's side decides the
// sign. 売掛金 on the debit side, at 100 − 300, shows −200.
class BalanceSheetTest : public StatementTest {
  protected:
    // Cash 100, 0 and 50 followed by 売掛金 with a negative balance; a building in a second
    // asset group; a liability with an opening balance and credits, one that nets to 0; capital.
    void SetUp() override {
        StatementTest::SetUp();
        AddAccount("113", "定期預金", "資産の部", "流動資産", "現金預金", 0);
        AddAccount("151", "建物", "資産の部", "固定資産", "有形固定資産", 0);
        AddAccount("212", "未払金", "負債の部", "流動負債", "他流動負債", 1);
        SetAmounts("111", 100, 0, 0);
        SetAmounts("112", 0, 0, 0);
        // 定期預金, debited 80 and credited 30, holds 50. With 111's 100 and 112's 0, the three cash
        // accounts make the single 現金預金 line of 150.
        SetAmounts("113", 0, 80, 30);
        SetAmounts("121", 100, 0, 300);   // -200
        SetAmounts("151", 1000, 0, 100);  // 900
        SetAmounts("211", 100, 0, 100);   // 200
        SetAmounts("212", 100, 100, 0);   // 0: no line
        SetAmounts("311", 1000, 0, 0);
        SetAmounts("411", 0, 0, 99999);  // the year's result: the capital class's last line
    }
    // Built afresh from the fixture's accounts on each call, so database changes made inside a
    // test show in the next call.
    statements::BalanceSheet Sheet() {
        auto accounts = Accounts();
        return statements::BuildBalanceSheet(*accounts);
    }
};

TEST_F(BalanceSheetTest, AccountFormOnTheTab) {
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    EXPECT_EQ(form.assets, (std::vector<std::string>{"（資産の部）", "", "流動資産", Acc("現金預金", 150),
                                                     Acc("売掛金", -200), Acc("流動資産合計", -50), "固定資産",
                                                     Acc("建物", 900), Acc("固定資産合計", 900), Acc(kAssets, 850)}));
    EXPECT_EQ(form.liabilities, (std::vector<std::string>{"（負債の部）", "流動負債", Acc("買掛金", 200),
                                                          Acc("流動負債合計", 200), Acc(kLiabilities, 200)}));
    EXPECT_EQ(form.capital, (std::vector<std::string>{"（資本の部）", "資本金", Acc("資本金", 1000),
                                                      Acc("資本金合計", 1000), Acc("当期純利益", 99999),
                                                      Acc(kCapital, 100999), Acc(kBoth, 101199)}));
    // The four totals, in order: assets, liabilities, capital, and liabilities plus capital.
    EXPECT_EQ(std::vector<std::int64_t>(form.totals, form.totals + 4),
              (std::vector<std::int64_t>{850, 200, 100999, 101199}));
    EXPECT_EQ(Cp932Width(form.assets[3]), 46);
}

// A single-blank entry " " follows most account lines and group totals, but not the cash line, the
// earnings line or a class total. The paper test drops these entries and "" from what it expects
// printed, so they give spacing, not text.
TEST_F(BalanceSheetTest, ReportFormOnTheTab) {
    EXPECT_EQ(statements::ReportFormLines(Sheet(), AmountUnit::Yen),
              (std::vector<std::string>{
                  "（資産の部）", "", "流動資産", Rep("現金預金", 150), Rep("売掛金", -200), " ",
                  Rep("流動資産合計", -50), " ", "固定資産", Rep("建物", 900), " ", Rep("固定資産合計", 900), " ",
                  Rep(kAssets, 850), "（負債の部）", "", "流動負債", Rep("買掛金", 200), " ", Rep("流動負債合計", 200),
                  " ", Rep(kLiabilities, 200), "（資本の部）", "", "資本金", Rep("資本金", 1000), " ",
                  Rep("資本金合計", 1000), " ", Rep("当期純利益", 99999), Rep(kCapital, 100999), Rep(kBoth, 101199)}));
}

// Putting 売掛金 in a group of its own leaves cash as the last line of 流動資産, and the cash line still
// comes before that group's total of 150.
TEST_F(BalanceSheetTest, CashRunEndingItsGroupIsWrittenBeforeTheGroupTotal) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "中分類" = '売上債権' WHERE "勘定科目コード" = '121')");
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    EXPECT_EQ(form.assets, (std::vector<std::string>{"（資産の部）", "", "流動資産", Acc("現金預金", 150),
                                                     Acc("流動資産合計", 150), "売上債権", Acc("売掛金", -200),
                                                     Acc("売上債権合計", -200), "固定資産", Acc("建物", 900),
                                                     Acc("固定資産合計", 900), Acc(kAssets, 850)}));
    // Cash balances that sum to 0 give no line; the group still shows its total.
    SetAmounts("113", 0, 0, 100);
    // 113, credited 100 from nothing, stands at −100 and cancels 111's 100.
    form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    EXPECT_EQ(std::vector<std::string>(form.assets.begin() + 2, form.assets.begin() + 5),
              (std::vector<std::string>{"流動資産", Acc("流動資産合計", 0), "売上債権"}));
}

// An account kept on the other side of its class is a deduction there, its balance run on its own
// side as the ledger and the trial balance run it: 貸倒引当金 opened with a credit of 30 and
// credited 20 more takes 50 off the assets; a debit-side liability likewise off the liabilities.
TEST_F(BalanceSheetTest, AnAccountOnTheOtherSideOfItsClassIsADeduction) {
    AddAccount("148", "貸倒引当金", "資産の部", "流動資産", "他流動資産", 1);
    AddAccount("219", "返品調整", "負債の部", "流動負債", "他流動負債", 0);
    // On its credit side 貸倒引当金 holds 30 + 20 = 50, shown as −50. 流動資産 becomes 150 − 200 − 50 =
    // −100, and the assets 850 − 50 = 800.
    SetAmounts("148", 30, 0, 20);
    SetAmounts("219", 10, 5, 0);
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    EXPECT_EQ(std::vector<std::string>(form.assets.begin() + 3, form.assets.begin() + 7),
              (std::vector<std::string>{Acc("現金預金", 150), Acc("売掛金", -200), Acc("貸倒引当金", -50),
                                        Acc("流動資産合計", -100)}));
    EXPECT_EQ(form.liabilities, (std::vector<std::string>{"（負債の部）", "流動負債", Acc("買掛金", 200),
                                                          Acc("返品調整", -15), Acc("流動負債合計", 185),
                                                          Acc(kLiabilities, 185)}));
    EXPECT_EQ(std::vector<std::int64_t>(form.totals, form.totals + 4),
              (std::vector<std::int64_t>{800, 185, 100999, 101184}));
}

// After the capital accounts: each account of 決算 outside the result by its balance (前期繰越利益,
// a debit on the credit-side account a negative figure), then the result of the profit-and-loss
// accounts less the taxes (決算１), named by its sign; a line of 0 is left out.
TEST_F(BalanceSheetTest, EarningsCloseTheCapitalClass) {
    AddAccount("951", "法人税等", "決算", "決算１", "決算１", 0);
    AddAccount("991", "前期繰越利益", "決算", "決算２", "決算２", 1);
    struct Case {
        const char* name;
        std::int64_t carried, taxes, wages;
        std::vector<std::string> earnings;
        std::int64_t capitalTotal;
    } cases[] = {
        {"profit after tax", 2000, 300, 0, {Acc("前期繰越利益", 2000), Acc("当期純利益", 99699)}, 102699},
        {"carried loss", -500, 0, 0, {Acc("前期繰越利益", -500), Acc("当期純利益", 99999)}, 100499},
        {"a loss", 0, 0, 200000, {Acc("当期純損失", -100001)}, -99001},
        {"nothing", 0, 0, 99999, {}, 1000},
    };
    // Worked cases. Taxes of 300 leave 99999 − 300 = 99699, and the capital is 1000 + 2000 + 99699
    // = 102699. Wages of 200000 turn the result into 99999 − 200000 = −100001, named 当期純損失, for a
    // capital of 1000 − 100001 = −99001. Wages of 99999 leave a result of 0 and no earnings line.
    for (const Case& c : cases) {
        SetAmounts("991", c.carried, 0, 0);
        SetAmounts("951", 0, c.taxes, 0);
        SetAmounts("611", 0, c.wages, 0);
        auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
        std::vector<std::string> expected = {"（資本の部）", "資本金", Acc("資本金", 1000), Acc("資本金合計", 1000)};
        expected.insert(expected.end(), c.earnings.begin(), c.earnings.end());
        expected.push_back(Acc(kCapital, c.capitalTotal));
        // The liabilities stay at 200 in every case, so the closing line is always 200 plus the
        // capital total.
        expected.push_back(Acc(kBoth, 200 + c.capitalTotal));
        EXPECT_EQ(form.capital, expected) << c.name;
        EXPECT_EQ(form.totals[2], c.capitalTotal) << c.name;
    }
}

TEST_F(BalanceSheetTest, ClassesWithoutAccountsAreEmptyWithZeroTotals) {
    NotInUse("211");
    NotInUse("212");
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    // With no liability account in use, the class keeps its heading and a total of 0, and the
    // closing line becomes 0 + 100999.
    EXPECT_EQ(form.liabilities, (std::vector<std::string>{"（負債の部）", Acc(kLiabilities, 0)}));
    EXPECT_EQ(form.capital.back(), Acc(kBoth, 100999));
    EXPECT_EQ(form.totals[1], 0);

    // Without capital the sheet still closes with its total lines; without any sheet account
    // all three classes are empty.
    NotInUse("311");
    // Without 資本金, only the year's result of 99999 is left in the capital.
    EXPECT_EQ(statements::ReportFormLines(Sheet(), AmountUnit::Yen).back(), Rep(kBoth, 99999));
    // With 適用 at 0 for every account of the three classes, the asset list keeps only its heading,
    // its blank entry and a total of 0.
    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "大分類" IN ('資産の部', '負債の部', '資本の部'))");
    EXPECT_EQ(statements::AccountFormLists(Sheet(), AmountUnit::Yen).assets,
              (std::vector<std::string>{"（資産の部）", "", Acc(kAssets, 0)}));
    db_->Execute(R"(DELETE FROM "T_勘定科目")");
    EXPECT_EQ(statements::ReportFormLines(Sheet(), AmountUnit::Yen).size(), 10u);  // three headings, blanks and totals, and the grand line
}

TEST_F(BalanceSheetTest, MillionsAreCutPerFigure) {
    SetAmounts("111", 1'234'567'890, 0, 0);
    SetAmounts("113", 0, 0, 0);
    SetAmounts("121", 0, 0, 1'500'000);
    // −1,500,000 becomes −1 rather than −2, so each figure is cut toward zero. 113 was cleared, so
    // the cash line is 111's balance alone.
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Millions);
    // 現金預金 1,234,567,890 → 1,234; 売掛金 -1,500,000 → -1; the group 1,233,067,890 → 1,233.
    EXPECT_EQ(std::vector<std::string>(form.assets.begin() + 3, form.assets.begin() + 6),
              (std::vector<std::string>{Acc("現金預金", 1234), Acc("売掛金", -1), Acc("流動資産合計", 1233)}));
    EXPECT_EQ(form.totals[0], 1233);  // 1,233,067,890 + 900
}

TEST_F(BalanceSheetTest, AccountFormOnPaperHasTwoColumns) {
    auto printer = JobPrinter();
    statements::PrintBalanceSheetAccountForm(*printer, Sheet(), AmountUnit::Yen, TitleHeader(*printer, "貸借対照表"));
    printer->EndDoc();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    // Right-column runs start at thirty times the width of two blanks, rounded to a whole point.
    double rightX = std::round(printer->textWidth("  ") * 30);
    std::vector<std::string> left, right;
    double assetsY = -1, liabilitiesY = -2;
    for (const RecordedRun& run : printer->PageRuns(1)) {
        if (run.text == AtColumn10("貸借対照表")) continue;
        (run.x == 0 ? left : right).push_back(run.text);
        if (run.text == AtColumn10("（資産の部）")) assetsY = run.y;
        if (run.text == AtColumn10("（負債の部）")) liabilitiesY = run.y;
        if (run.x != 0) {
            EXPECT_EQ(run.x, rightX);
        }
    }
    // Both columns start at the same height on the page.
    EXPECT_EQ(assetsY, liabilitiesY);
    auto form = statements::AccountFormLists(Sheet(), AmountUnit::Yen);
    std::vector<std::string> leftExpected, rightExpected;
    // Empty entries in the asset list print nothing, so they are left out of the expected left
    // column.
    for (const auto& line : form.assets)
        if (!line.empty()) leftExpected.push_back(AtColumn10(line));
    for (const auto* list : {&form.liabilities, &form.capital})
        for (const auto& line : *list) rightExpected.push_back(AtColumn10(line));
    EXPECT_EQ(left, leftExpected);
    EXPECT_EQ(right, rightExpected);
}

TEST_F(BalanceSheetTest, ReportFormOnPaper) {
    auto printer = JobPrinter();
    statements::PrintBalanceSheetReportForm(*printer, Sheet(), AmountUnit::Yen, TitleHeader(*printer, "貸借対照表"));
    printer->EndDoc();
    std::vector<std::string> expected = {AtColumn10("貸借対照表")};
    for (const auto& line : statements::ReportFormLines(Sheet(), AmountUnit::Yen))
        if (line != "" && line != " ") expected.push_back(AtColumn10(line));
    EXPECT_EQ(printer->PageLines(1), expected);
    // The cash line has no gap after it, an account line has.
    auto runs = printer->PageRuns(1);
    // Finds the run of a report line in the form AtColumn10 gives it.
    auto at = [&](const std::string& text) {
        return std::find_if(runs.begin(), runs.end(), [&](const RecordedRun& r) { return r.text == AtColumn10(text); });
    };
    double cashToNext = std::next(at(Rep("現金預金", 150)))->y - at(Rep("現金預金", 150))->y;
    double accountToNext = std::next(at(Rep("売掛金", -200)))->y - at(Rep("売掛金", -200))->y;
    EXPECT_DOUBLE_EQ(cashToNext, 9);  // one line of 9 points
    EXPECT_GT(accountToNext, 9 + 1.3 * 9);  // gap and blank line before the group total
}

TEST_F(BalanceSheetTest, LongChartOnB5ContinuesWithNothingLost) {
    // Seventy assets in seven groups of ten and thirty liabilities make more lines than one B5
    // sheet holds in either form.
    for (int i = 0; i < 70; ++i) {
        std::string group = "固定資産" + std::to_string(i / 10);
        AddAccount("16" + std::to_string(100 + i), "資産" + std::to_string(i), "資産の部", group, "他", 0);
        SetAmounts("16" + std::to_string(100 + i), 1000 + i, 0, 0);
    }
    for (int i = 0; i < 30; ++i) {
        AddAccount("22" + std::to_string(100 + i), "負債" + std::to_string(i), "負債の部", "固定負債", "他", 1);
        SetAmounts("22" + std::to_string(100 + i), 10, 0, 0);
    }
    auto sheet = Sheet();
    for (bool accountForm : {true, false}) {
        auto printer = JobPrinter(kB5Width, kB5Height);
        auto header = TitleHeader(*printer, "貸借対照表");
        if (accountForm)
            statements::PrintBalanceSheetAccountForm(*printer, sheet, AmountUnit::Yen, header);
        else
            statements::PrintBalanceSheetReportForm(*printer, sheet, AmountUnit::Yen, header);
        printer->EndDoc();
        int pages = printer->pagesPerJob().at(0);
        // The two-column account form needs at least two pages, the single-column report form at
        // least three.
        EXPECT_GE(pages, accountForm ? 2 : 3);
        std::vector<std::string> printed;
        for (int page = 1; page <= pages; ++page) {
            auto runs = printer->PageRuns(page);
            // Every continued page starts again with the title.
            EXPECT_EQ(runs.at(0).text, AtColumn10("貸借対照表")) << page;
            for (const RecordedRun& run : runs) {
                EXPECT_LE(run.y + 9, kB5Height) << run.text;
                EXPECT_LE(run.x + printer->textWidth(run.text), kB5Width) << run.text;  // nothing off the side
                if (run.text != AtColumn10("貸借対照表")) printed.push_back(run.text);
            }
        }
        std::vector<std::string> expected;
        if (accountForm) {
            auto form = statements::AccountFormLists(sheet, AmountUnit::Yen);
            for (const auto* list : {&form.assets, &form.liabilities, &form.capital})
                for (const auto& line : *list)
                    if (!line.empty()) expected.push_back(AtColumn10(line));
        } else {
            for (const auto& line : statements::ReportFormLines(sheet, AmountUnit::Yen))
                if (line != "" && line != " ") expected.push_back(AtColumn10(line));
        }
        // Both lists are sorted before the comparison, so only the order is ignored. Every
        // expected line must print exactly once, and no other line may print.
        std::sort(printed.begin(), printed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(printed, expected) << accountForm;
    }
}

}  // namespace
}  // namespace zorv::testing
