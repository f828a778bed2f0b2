#include "statements/trial_balance.h"

#include <gtest/gtest.h>

#include "books/form33.h"
#include "books/test_text.h"
#include "statements/form34_fixture.h"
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
    CloseBooks();
    auto accounts = Accounts();
    std::vector<std::string> expected = {
        TbLine(Amount(700), Amount(1000), "現金", Amount(300), kNone),
        TbLine(Amount(5000), kNone, "普通預金", kNone, kNone),
        TbLine(kNone, Amount(300), "売掛金", Amount(300), kNone),
        TbLine(kNone, kNone, "買掛金", Amount(500), Amount(500)),
        TbLine(kNone, Amount(-200), "仕入", kNone, Amount(200)),
        kDashLine,
        // Debit balances 700 + 5000; debit totals 1000 + 300 - 200; credit totals 300 + 300 +
        // 500; credit balances 500 + 200.
        TbLine(Amount(5700), Amount(1100), "", Amount(1100), Amount(700)),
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
    SetAmounts("112", 0, 0, 0);
    SetAmounts("111", 0, 1'234'567'890, 1'500'000);
    SetAmounts("211", 0, 0, 1'500'000);
    SetAmounts("121", 0, 2'147'000'000, 0);
    CloseBooks();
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

// The closing window's trial balance after its totals pass over a small year: a cash account
// that paid out more than it took in, accounts whose balances went below zero, an account with an
// opening balance and no movement, the income accounts. Openings: 現金 150,000, 普通預金
// 1,850,000 and 売掛金 100 on the debit side, 買掛金 100 and 資本金 2,000,000 on the credit side.
class TrialBalanceWindowTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        const std::pair<const char*, std::int64_t> openings[] = {
            {"111", 150000}, {"112", 1850000}, {"121", 100}, {"211", 100}, {"311", 2000000}};
        for (const auto& [code, opening] : openings) SetAmounts(code, opening, 0, 0);
        Post("111", "411", 500000);  // cash sales
        Post("511", "111", 605500);  // purchases paid in cash
        Post("211", "112", 300);     // 買掛金 paid beyond what was owed
        Post("112", "121", 250);     // 売掛金 collected beyond what was due
    }
    // The balance column of the last line of the account's ledger on the general ledger window.
    std::string LedgerBalance(const std::string& name) {
        auto& ledger = windows_->Show<Form33>("Form33");
        for (int i = 0; i < ledger.List2.ListCount(); ++i)
            if (ledger.List2.List(i) == name) ledger.List2.UserSelect(i);
        std::string balance = Cols(ledger.List1.List(ledger.List1.ListCount() - 1), 117, 14);
        return balance.substr(balance.find_first_not_of(' '));
    }
};

TEST_F(TrialBalanceWindowTest, BalancesStandWhereTheLedgerHasThemAndBothPairsOfColumnsFoot) {
    Form34& form = Open();
    struct Expected {
        const char* name;
        std::int64_t debitBalance, debitTotal, creditTotal, creditBalance;
        const char* ledger;  // the ledger's balance, on the account's own side
    };
    const Expected table[] = {
        {"現金", 44500, 500000, 605500, 0, "44,500"},
        {"普通預金", 1849950, 250, 300, 0, "1,849,950"},
        {"売掛金", 0, 0, 250, 150, "-150"},  // a debit-side account below zero: a credit balance
        {"買掛金", 200, 300, 0, 0, "-200"},  // a credit-side account below zero: a debit balance
        {"資本金", 0, 0, 0, 2000000, "2,000,000"},  // an opening balance alone is listed
        {"売上", 0, 0, 500000, 500000, "500,000"},
        {"仕入", 605500, 605500, 0, 0, "605,500"},
    };
    auto field = [](std::int64_t yen) { return yen == 0 ? kNone : Amount(yen); };
    std::vector<std::string> expected;
    for (const Expected& e : table) {
        expected.push_back(TbLine(field(e.debitBalance), field(e.debitTotal), e.name, field(e.creditTotal),
                                  field(e.creditBalance)));
        EXPECT_EQ(LedgerBalance(e.name), e.ledger) << e.name;
    }
    expected.push_back(kDashLine);
    // Balances 44,500 + 1,849,950 + 200 + 605,500 against 150 + 2,000,000 + 500,000; totals the
    // journal's 1,106,050 on each side.
    expected.push_back(TbLine(Amount(2500150), Amount(1106050), "", Amount(1106050), Amount(2500150)));
    std::vector<std::string> shown;
    for (int i = 0; i < form.List3.ListCount(); ++i) shown.push_back(form.List3.List(i));
    EXPECT_EQ(shown, expected);

    // The printed trial balance holds the same lines under its header.
    form.SSTab1.UserSelectTab(8);
    form.Check1[2].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    std::vector<std::string> printed = printer_.PageLines(1);
    ASSERT_GE(printed.size(), expected.size());
    printed.erase(printed.begin(), printed.end() - static_cast<std::ptrdiff_t>(expected.size()));
    for (std::string& line : expected) line = AtColumn10(line);
    EXPECT_EQ(printed, expected);
}

// A hand-edited 借貸区分 other than 0 and 1 (or none) is the credit side, as the ledger reads it:
// the totals pass, the trial balance, the balance sheet, the income statement and its schedules
// show what they show for credit-side accounts, so the trial balance still foots.
TEST_F(TrialBalanceWindowTest, AnotherSideCodeCountsOnTheCreditSideEverywhere) {
    // Every line and total of the statement tabs.
    auto statements = [](Form34& form) {
        std::vector<std::string> shown;
        auto add = [&](const ListBox& list) {
            for (int i = 0; i < list.ListCount(); ++i) shown.push_back(list.List(i));
        };
        add(form.List3);
        add(form.List6);
        add(form.List7);
        for (auto [index, list] : form.List4) add(list);
        for (auto [index, list] : form.List5) add(list);
        for (auto [index, box] : form.Text2) shown.push_back(box.Text());
        for (auto [index, box] : form.Text3) shown.push_back(box.Text());
        return shown;
    };
    const std::vector<std::string> creditSide = statements(Open());
    ASSERT_EQ(creditSide.at(8), TbLine(Amount(2500150), Amount(1106050), "", Amount(1106050), Amount(2500150)));
    for (const char* code : {"2", "7", "-1", "NULL"}) {
        SCOPED_TRACE(code);
        windows_->UnloadAll();
        windows_->Collect();
        // 買掛金 (below zero), 資本金 (an opening balance alone) and 売上 (moved).
        db_->Execute(std::string(R"(UPDATE "T_勘定科目" SET "借貸区分" = )") + code +
                     R"( WHERE "勘定科目コード" IN ('211', '311', '411'))");
        EXPECT_EQ(statements(Open()), creditSide);
        EXPECT_EQ(LedgerBalance("売上"), "500,000");
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    }
}

}  // namespace
}  // namespace zorv::testing
