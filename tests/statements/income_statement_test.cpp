#include "statements/income_statement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "books/test_text.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

using statements::AmountUnit;
using statements::IncomeBasis;

std::string Amt(std::int64_t amount) {
    return Right(Format(amount, kAmount12), 18);
}
// Lines of the report form on the tab (label width 20) and on paper (30).
std::string Acct(const std::string& name, std::int64_t amount, int width = 20) {
    return "  　　" + Fit(name, width) + Amt(amount);
}
std::string RightCol(const std::string& lead, const std::string& label, std::int64_t amount, int width = 20) {
    return lead + Fit(label, width) + Blank(18) + Amt(amount);
}
std::string Sub(std::int64_t amount, int width = 20) {
    return RightCol("　　 ", " 　", amount, width);
}
std::string Profit(const std::string& label, std::int64_t amount, int width = 20) {
    return RightCol("　　 ", label, amount, width);
}
// A line of the account form.
std::string Side(const std::string& name, std::int64_t amount) {
    return Fit(name, 20) + " " + Amt(amount);
}

// A chart with every report group, a contra account among the costs, a manufacturing account
// (which the statement shows as the cost of goods manufactured) and the closing accounts. Every account's 期末残高 follows from its
// opening balance and totals as the totals pass leaves it.
class IncomeStatementTest : public StatementTest {
  protected:
    void SetUp() override {
        StatementTest::SetUp();
        db_->Execute(R"(UPDATE "T_勘定科目" SET "中分類" = '諸口' WHERE "勘定科目コード" = '811')");
        AddAccount("505", "仕入諸掛", "経常損益", "売上原価", "仕入高", 0);
        AddAccount("512", "期末商品棚卸高", "経常損益", "売上原価", "売上原価", 1);
        AddAccount("531", "当期製品製造原価", "経常損益", "売上原価", "製造原価", 0);
        AddAccount("541", "材料費", "経常損益", "製造原価", "材料費", 0);
        AddAccount("612", "地代家賃", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("613", "雑費", "経常損益", "販売管理費", "販売管理費", 0);
        AddAccount("651", "受取利息", "経常損益", "営業外収益", "営業外収益", 1);
        AddAccount("661", "支払利息", "経常損益", "営業外費用", "営業外費用", 0);
        AddAccount("721", "固定資産除却損", "特別損益", "特別損失", "特別損失", 0);
        AddAccount("851", "法人税等", "決算", "決算１", "決算１", 0);
        AddAccount("861", "前期繰越利益", "決算", "決算２", "決算２", 1);
        Set("411", 0, 0, 10000);   // 売上
        Set("505", 0, 300, 0);     // 仕入諸掛
        Set("511", 0, 4000, 0);    // 仕入
        Set("512", 0, 0, 500);     // 期末商品棚卸高, a credit among the costs
        Set("531", 0, 1000, 0);    // 当期製品製造原価
        Set("541", 0, 200, 0);     // 材料費: the cost of goods manufactured
        Set("611", 0, 2000, 0);    // 給与手当
        Set("612", 0, 1000, 100);  // 地代家賃 900
        Set("613", 0, 100, 100);   // 雑費: moved, balance 0
        Set("651", 0, 0, 50);      // 受取利息
        Set("661", 0, 150, 0);     // 支払利息
        Set("711", 1000, 0, 400);  // 固定資産売却益: carried 1,000, balance 1,400
        Set("721", 0, 100, 0);     // 固定資産除却損
        Set("811", 0, 500, 500);   // 諸口
        Set("851", 0, 600, 0);     // 法人税等
        Set("861", 1000, 0, 0);    // 前期繰越利益
    }
    void Set(const std::string& code, std::int64_t opening, std::int64_t debit, std::int64_t credit) {
        SetAmounts(code, opening, debit, credit);
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期末残高" = "期首残高" +
                        CASE "借貸区分" WHEN 0 THEN "借方合計" - "貸方合計" ELSE "貸方合計" - "借方合計" END
                        WHERE "勘定科目コード" = ?)",
                     {Value(code)});
    }
    statements::IncomeStatementRows Rows() {
        auto accounts = Accounts();
        return statements::ReadIncomeStatementRows(*accounts);
    }
};

// By balances: credits 10,000 + 500 + 50 + 1,400 = 11,950; debits 300 + 4,000 + 1,000 + 200 +
// 2,000 + 900 + 150 + 100 = 8,650; pre-tax 3,300. Groups: 売上原価 4,000 − 500 = 3,500, 製造原価
// 1,000 + 200 manufactured, cost of sales 300 + 3,500 + 1,200 = 5,000, 売上総利益 5,000, SG&A
// 2,900, 経常利益 5,000 − 2,900 + 50 − 150 = 2,000, and 2,000 + 1,400 − 100 = 3,300 pre-tax.
// 当期純利益額 3,300 − 600 = 2,700; 当期未処分利益 2,700 + 1,000 = 3,700.
TEST_F(IncomeStatementTest, ReportFormByBalances) {
    EXPECT_EQ(statements::IncomeStatementReportForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen),
              (std::vector<std::string>{
                  "経常損益の部", " ", "　営業損益", "　　売上高", Acct("売上", 10000),
                  RightCol(" 　　 ", " ", 10000), "　　仕入高", Acct("仕入諸掛", 300),
                  RightCol("　　 ", " ", 10000), "　　売上原価", Acct("仕入", 4000), Acct("期末商品棚卸高", 500),
                  "　　製造原価", Acct("当期製品製造原価", 1000), Acct("当期製品製造原価", 200),
                  Sub(5000), "", RightCol(" 　  ", "売上総利益　", 5000), " ", "　　販売費及び一般管理費",
                  Acct("給与手当", 2000), Acct("地代家賃", 900),
                  Sub(2900), "　営業外損益", "　　営業外収益", Acct("受取利息", 50),
                  Sub(50), "　　営業外費用", Acct("支払利息", 150),
                  Sub(150), " ", Profit("経常利益　", 2000), " ", "特別損益の部", "　特別利益", Acct("固定資産売却益", 1400),
                  Sub(1400), "　特別損失", Acct("固定資産除却損", 100),
                  Sub(100), " ", Profit("税引前当期利益", 3300), "",
                  " 　　 " + Fit("法人税等", 20) + Amt(600), "", Profit("当期純利益額", 2700), "",
                  RightCol("　　 ", "前期繰越利益", 1000), "", Profit("当期未処分利益", 3700)}));
}

// By totals the carried 1,000 of 固定資産売却益 drops out (pre-tax 2,300), 雑費 is shown with 0,
// and the closing accounts still use their balances (2,300 − 600 = 1,700; + 1,000 = 2,700).
TEST_F(IncomeStatementTest, ReportFormByTotals) {
    auto report = statements::IncomeStatementReportForm(Rows(), IncomeBasis::Totals, AmountUnit::Yen);
    auto has = [&](const std::string& line) { return std::count(report.begin(), report.end(), line); };
    EXPECT_EQ(has(Acct("雑費", 0)), 1);
    EXPECT_EQ(has(Acct("期末商品棚卸高", 500)), 1);
    EXPECT_EQ(has(Acct("固定資産売却益", 400)), 1);
    EXPECT_EQ(has(Profit("経常利益　", 2000)), 1);
    EXPECT_EQ(has(Profit("税引前当期利益", 2300)), 1);
    EXPECT_EQ(has(Profit("当期純利益額", 1700)), 1);
    EXPECT_EQ(has(Profit("当期未処分利益", 2700)), 1);
    EXPECT_EQ(statements::CostTotalLine(Rows(), AmountUnit::Yen), Fit("　　      費用合計", 20) + " " + Amt(8650));
}

// Both bases, the manufacturing account 材料費 among the costs in both as the cost of goods
// manufactured.
TEST_F(IncomeStatementTest, AccountFormByBalancesAndByTotals) {
    auto balances = statements::IncomeStatementAccountForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(balances.costs, (std::vector<std::string>{Side("仕入諸掛", 300), Side("仕入", 4000),
                                                        Side("当期製品製造原価", 1000), Side("当期製品製造原価", 200),
                                                        Side("給与手当", 2000), Side("地代家賃", 900),
                                                        Side("支払利息", 150), Side("固定資産除却損", 100), " ",
                                                        Side("税引前当期利益", 3300)}));
    EXPECT_EQ(balances.revenues, (std::vector<std::string>{Side("売上", 10000), Side("期末商品棚卸高", 500),
                                                           Side("受取利息", 50), Side("固定資産売却益", 1400)}));
    EXPECT_EQ(balances.total, 11950);
    auto totals = statements::IncomeStatementAccountForm(Rows(), IncomeBasis::Totals, AmountUnit::Yen);
    EXPECT_EQ(totals.costs[6], Side("雑費", 0));
    EXPECT_EQ(totals.costs.back(), Side("税引前当期利益", 2300));
    EXPECT_EQ(totals.total, 10950);
}

// A loss year: the costs exceed the revenues by 1,700. 当期損失 stands among the revenues and
// both columns show the cost total; the report form shows the loss and a negative 当期純利益額.
TEST_F(IncomeStatementTest, LossYear) {
    Set("411", 0, 0, 5000);  // credits 6,950, debits 8,650
    auto rows = Rows();
    auto form = statements::IncomeStatementAccountForm(rows, IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(form.costs.back(), Side("固定資産除却損", 100));
    EXPECT_EQ(form.revenues.back(), Side("当期損失", 1700));
    EXPECT_EQ(form.total, 8650);
    auto report = statements::IncomeStatementReportForm(rows, IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(std::count(report.begin(), report.end(), Profit("当期損失", 1700)), 1);
    EXPECT_EQ(std::count(report.begin(), report.end(), Profit("当期純利益額", -2300)), 1);
}

// Without special items, 経常利益 and "特別損益の部" still close the ordinary part; without
// purchases the 売上高 subtotal comes once, before 売上原価.
TEST_F(IncomeStatementTest, CompanyWithoutSpecialItems) {
    for (const char* code : {"711", "721", "505"}) Set(code, 0, 0, 0);
    auto report = statements::IncomeStatementReportForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen);
    auto at = [&](const std::string& line) { return std::find(report.begin(), report.end(), line) - report.begin(); };
    EXPECT_EQ(std::count(report.begin(), report.end(), RightCol("　　 ", " ", 10000)), 1);
    EXPECT_EQ(report[at("　　売上原価") - 1], RightCol("　　 ", " ", 10000));
    // Pre-tax 3,300 − 1,400 + 100 + 300 = 2,300 = 経常利益.
    const auto ordinary = at(Profit("経常利益　", 2300));
    ASSERT_LT(ordinary, static_cast<long>(report.size()));
    EXPECT_EQ(std::vector<std::string>(report.begin() + ordinary - 2, report.begin() + ordinary + 6),
              (std::vector<std::string>{Sub(150), " ", Profit("経常利益　", 2300), " ", "特別損益の部", " ",
                                        Profit("税引前当期利益", 2300), ""}));
    EXPECT_EQ(std::count(report.begin(), report.end(), "　特別利益"), 0);
}

// A 決算２ row placed before the 決算１ rows hides neither; a closing total of 0 writes no
// profit line; no shown account at all still gives the profit lines with 0.
TEST_F(IncomeStatementTest, ClosingPartAndEmptyStatement) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目コード" = '805' WHERE "勘定科目コード" = '861')");
    auto report = statements::IncomeStatementReportForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(std::vector<std::string>(report.end() - 8, report.end() - 1),
              (std::vector<std::string>{"", " 　　 " + Fit("法人税等", 20) + Amt(600), "", Profit("当期純利益額", 2700), "",
                                        RightCol("　　 ", "前期繰越利益", 1000), ""}) );
    EXPECT_EQ(report.back(), Profit("当期未処分利益", 3700));

    db_->Execute(R"(UPDATE "T_勘定科目" SET "期末残高" = 0, "借方合計" = 0, "貸方合計" = 0)");
    auto empty = statements::IncomeStatementReportForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(empty, (std::vector<std::string>{"経常損益の部", " ", "　営業損益", "", RightCol(" 　  ", "売上総利益　", 0),
                                               " ", "　営業外損益", " ", Profit("経常利益　", 0), " ", "特別損益の部",
                                               " ", Profit("税引前当期利益", 0), "", "", "", ""}));
    auto form = statements::IncomeStatementAccountForm(Rows(), IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(form.costs, (std::vector<std::string>{" ", Side("税引前当期利益", 0)}));
    EXPECT_TRUE(form.revenues.empty());
}

// Sums beyond 32 bits are neither wrapped nor cut, and 百万円 truncates each figure.
TEST_F(IncomeStatementTest, LargeSumsAndMillions) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期末残高" = 2000000000, "貸方合計" = 2000000000 WHERE "勘定科目コード" IN ('411', '651'))");
    auto rows = Rows();
    EXPECT_EQ(statements::PreTaxResult(rows, IncomeBasis::Balances), 4000001900LL - 8650);
    auto form = statements::IncomeStatementAccountForm(rows, IncomeBasis::Balances, AmountUnit::Yen);
    EXPECT_EQ(form.total, 4000001900LL);
    EXPECT_EQ(form.costs.back(), Side("税引前当期利益", 3999993250LL));
    auto millions = statements::IncomeStatementAccountForm(rows, IncomeBasis::Balances, AmountUnit::Millions);
    EXPECT_EQ(millions.total, 4000);
    EXPECT_EQ(millions.costs.back(), Side("税引前当期利益", 3999));
    EXPECT_EQ(millions.costs.front(), Side("仕入諸掛", 0));
}

// The print: SG&A itemised or not, "△" for a negative account amount, the closing accounts by
// their debit totals (諸口 left out), one run of lines and a new page.
TEST_F(IncomeStatementTest, PrintWithAndWithoutItemisedSga) {
    Set("651", 0, 80, 0);  // 受取利息 −80 by its balance
    for (bool itemise : {true, false}) {
        auto printer = JobPrinter();
        statements::PrintIncomeStatementReportForm(*printer, Rows(), {AmountUnit::Yen, true, itemise},
                                                   TitleHeader(*printer, "損益計算書"));
        printer->EndDoc();
        auto lines = printer->PageLines(1);
        auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), AtColumn10(line)); };
        EXPECT_EQ(has("　　販売費及び一般管理費"), itemise ? 1 : 0);
        EXPECT_EQ(has("  　　" + Fit("給与手当", 30) + Amt(2000)), itemise ? 1 : 0);
        EXPECT_EQ(has(Profit(itemise ? "　" : "販売費及び一般管理費", 2900, 30)), 1);
        // 売上総利益 5,000 − SG&A 2,900 = 営業利益 2,100; − 80 − 150 = 経常利益 1,870.
        EXPECT_EQ(has(Profit("営業利益", 2100, 30)), 1);
        EXPECT_EQ(has(Profit("経常利益　", 1870, 30)), 1);
        EXPECT_EQ(has("  　　" + Fit("受取利息", 30) + Blank(14) + "△80"), 1);
        EXPECT_EQ(has(Sub(-80, 30)), 1);  // subtotals keep "-"
        // Pre-tax 11,950 − 50 − 8,650 − 80 = 3,170; closing by debit totals: 法人税等 600.
        EXPECT_EQ(has(Profit("税引前当期利益", 3170, 30)), 1);
        EXPECT_EQ(has(" 　　 " + Fit("法人税等", 30) + Amt(600)), 1);
        EXPECT_EQ(has(" 　　 " + Fit("諸口", 30) + Amt(500)), 0);
        EXPECT_EQ(has(Profit("当期純利益額", 2570, 30)), 1);
        EXPECT_EQ(has(RightCol("　　 ", "前期繰越利益", 1000, 30)), 1);
        EXPECT_EQ(has(RightCol("　  ", "当期未処分利益", 3570, 30)), 1);
        EXPECT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    }
}

// A long chart on B5 goes on over pages with the header again and loses no line.
TEST_F(IncomeStatementTest, LongPrintContinuesOnB5) {
    // 60 accounts of 10 more SG&A: 3,300 − 600 − 600 + 1,000 = 3,100 left.
    db_->Execute("BEGIN");
    for (int i = 0; i < 60; ++i) {
        std::string code = "62" + std::to_string(10 + i);
        AddAccount(code, "経費" + std::to_string(i), "経常損益", "販売管理費", "販売管理費", 0);
        Set(code, 0, 10, 0);
    }
    db_->Execute("COMMIT");
    auto printer = JobPrinter(kB5Width, kB5Height);
    statements::PrintIncomeStatementReportForm(*printer, Rows(), {}, TitleHeader(*printer, "損益計算書"));
    printer->EndDoc();
    const int pages = printer->pagesPerJob().at(0);
    ASSERT_GE(pages, 2);
    int accountLines = 0;
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(printer->PageLines(page).front(), AtColumn10("損益計算書"));
        for (const auto& line : printer->PageLines(page)) accountLines += line.find("経費") != std::string::npos;
    }
    EXPECT_EQ(printer->PageLines(pages).back(), AtColumn10(RightCol("　  ", "当期未処分利益", 3100, 30)));
    EXPECT_EQ(accountLines, 60);
}

}  // namespace
}  // namespace zorv::testing
