/*
 * Checks the manufacturing-cost schedule as screen lines, as a printed report and on the closing
 * window, against a manufacturer's chart worked out by hand. SetUp adds the eleven accounts of
 * kManufacturer and closes the books. Cost() reads the accounts and builds the schedule, which the
 * line and print functions take. OpenWindow() rebuilds the same totals from journal rows so the
 * window's own pass yields them. Tests that change amounts call CloseBooks again before Cost(),
 * since the schedule is read only after that step.
 */
#include "statements/manufacturing_cost.h"

#include <gtest/gtest.h>

#include "books/test_text.h"
#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "statements/statement_fixture.h"
#include "statements/trial_balance.h"

namespace zorv::testing {
namespace {

using statements::AmountUnit;

// A line of the tab: six blanks, the label in 30 bytes, the amount in 14 characters.
std::string Scr(const std::string& label, std::int64_t amount) {
    return Blank(6) + Fit(label, 30) + Right(Format(amount, kAmount12), 14);
}
// A printed amount line at print column 14: the label in 24 bytes, a blank, 18 characters.
std::string Amt(const std::string& label, std::int64_t amount) {
    return Blank(14) + Fit(label, 24) + " " + Right(Format(amount, kAmount12), 18);
}
// The printed labour line at print column 10: 24 bytes, ten blanks, 18 characters.
std::string Labour(std::int64_t amount) {
    // Amt lines end at column 14 + 24 + 1 + 18 = 57 and this line at 10 + 24 + 10 + 18 = 62, which
    // gives the five-column offset the first test checks.
    return Blank(10) + Fit("Ⅱ　労務費", 24) + Blank(10) + Right(Format(amount, kAmount12), 18);
}

// Copies the list's entries in order, so a whole tab can be compared in one expectation.
std::vector<std::string> Items(const ListControl& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

// side becomes AddAccount's last argument; the accounts given 1 here are the ones the schedule
// subtracts (returns and closing stocks).
struct Account {
    const char* code;
    const char* name;
    const char* minor;
    int side;
    std::int64_t opening, debit, credit;
};

// A manufacturer's chart between 売上原価 and 販売管理費, with two closing-materials accounts
// and an allowances-and-returns account.
const Account kManufacturer[] = {
    {"531", "期首材料棚卸高", "期首材料棚卸高", 0, 100000, 0, 0},
    {"532", "材料仕入高", "材料費", 0, 0, 500000, 20000},
    {"533", "材料値引戻し", "原材料仕入れ値引き戻し高", 1, 0, 0, 30000},
    {"534", "期末材料棚卸高", "期末材料棚卸高", 1, 0, 0, 120000},
    {"535", "期末材料棚卸高２", "期末材料棚卸高", 1, 0, 0, 30000},
    {"536", "賃金", "労務費", 0, 0, 300000, 0},
    {"537", "製造賞与", "労務費", 0, 0, 50000, 0},
    {"538", "外注加工費", "製造経費", 0, 0, 200000, 0},
    {"539", "製造電力費", "製造経費", 0, 0, 40000, 5000},
    {"540", "期首仕掛品棚卸高", "期首仕掛品棚卸高", 0, 60000, 0, 0},
    {"541", "期末仕掛品棚卸高", "期末仕掛品棚卸高", 1, 0, 0, 80000},
};

// The manufacturer's report worked by hand:
//   opening materials 100,000; purchases 500,000 − 20,000 − 30,000 returned = 450,000;
//   together 550,000; closing materials 120,000 + 30,000 = 150,000 (summed, not the last one);
//   material cost 550,000 − 150,000 = 400,000; labour 300,000 + 50,000 = 350,000;
//   expenses 200,000 + 40,000 − 5,000 = 235,000; 当期総製造費用 400,000 + 350,000 + 235,000
//   = 985,000; with opening work 60,000: 1,045,000; closing work 80,000;
//   当期製造原価 1,045,000 − 80,000 = 965,000.
const std::vector<std::string> kManufacturerScreen = {
    "Ⅰ　材料費",
    "  ",
    Scr("期首材料棚卸高", 100000),
    Scr("当期材料仕入高", 450000),
    Scr("　　　　　合計", 550000),
    Scr("期末材料棚卸高", 150000),
    Scr("当期材料費", 400000),
    "  ",
    "Ⅱ　労務費",
    "  ",
    Scr("労務費", 350000),
    "  ",
    "Ⅲ　製造経費",
    "  ",
    Scr("製造経費", 235000),
    "  ",
    Scr("当期総製造費用", 985000),
    Scr("期首仕掛品棚卸高", 60000),
    Scr("　　　　　合計", 1045000),
    Scr("期末仕掛品棚卸高", 80000),
    "      ---------------------------",
    Scr("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 965000),
};
// The first line comes from TitleHeader and the second is the report's own title; in the window
// job the real header takes four lines in place of the first.
const std::vector<std::string> kManufacturerPaper = {
    AtColumn10("製造原価報告書"),
    AtColumn10("製造原価報告書"),
    AtColumn10("Ⅰ　材料費"),
    Amt("期首原材料棚卸高", 100000),
    Amt("当期材料仕入高", 450000),
    Amt("　　　　　　　合計", 550000),
    Amt("期末原材料棚卸高", 150000),
    Amt("　　　　　当期材料費", 400000),
    Labour(350000),
    AtColumn10("Ⅲ　製造経費"),
    Amt("製造経費", 235000),
    Amt("当期総製造費用", 985000),
    Amt("期首仕掛品棚卸高", 60000),
    Amt("　　　　　　　合計", 1045000),
    Amt("期末仕掛品棚卸高", 80000),
    Amt("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 965000),
};

class ManufacturingCostTest : public StatementTest {
  protected:
    // Every account is added under 製造原価 in 経常損益, so only the minor class tells the schedule which
    // row it feeds.
    void SetUp() override {
        StatementTest::SetUp();
        for (const Account& a : kManufacturer) {
            AddAccount(a.code, a.name, "経常損益", "製造原価", a.minor, a.side);
            SetAmounts(a.code, a.opening, a.debit, a.credit);
        }
        CloseBooks();
    }
    // The windows go before the base teardown, and the shared state is cleared because OpenWindow
    // writes the database path into it.
    void TearDown() override {
        windows_.reset();
        Shared() = SharedState{};
        StatementTest::TearDown();
    }
    statements::ManufacturingCost Cost() {
        auto accounts = Accounts();
        return statements::BuildManufacturingCost(*accounts);
    }
    // Each call is one job closed by EndDoc; a schedule with nothing to print leaves pagesPerJob
    // empty.
    std::unique_ptr<RecordingPrinter> Printed(AmountUnit unit = AmountUnit::Yen) {
        auto printer = JobPrinter();
        statements::PrintManufacturingCostReport(*printer, Cost(), unit,
                                                 TitleHeader(*printer, "製造原価報告書"));
        printer->EndDoc();
        return printer;
    }
    // The closing window on this file, its totals made by the pass from journal rows that give
    // every account in use the debit and credit totals of the table (against 現金); an account
    // out of use gets no rows, which the pass would refuse.
    Form34& OpenWindow() {
        // Zeroed first so that the window's totals can come only from the rows posted below.
        db_->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 0, "貸方合計" = 0, "期末残高" = 0)");
        int voucher = 0;
        auto post = [&](const std::string& debit, const std::string& credit, std::int64_t amount) {
            // A zero amount posts no row, so an account with no credit gets only its debit row.
            if (amount == 0) return;
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                            VALUES (?, 1, '2024-06-01', ?, ?, ?, ?))",
                         {std::to_string(300000 + ++voucher), debit, credit, Value(static_cast<long long>(amount)),
                          Value(static_cast<long long>(amount))});
        };
        // Accounts with 適用 0 are skipped, which lets the no-accounts test reuse this after
        // NotInUse.
        for (const Account& a : kManufacturer) {
            if (db_->QueryValue(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {Value(a.code)}).Int64() == 0)
                continue;
            post(a.code, "111", a.debit);
            post("111", a.code, a.credit);
        }
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        // A fixed clock and the member printer make the printed header and pages checkable after
        // the window prints.
        host_.SetNow({{2024, 9, 4}, 13, 7, 0});
        host_.SetPrinter(printer_);
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
        return windows_->Show<Form34>("Form34");
    }

    ScriptedHost host_;
    RecordingPrinter printer_{kA4Width, kA4Height};
    std::unique_ptr<WindowManager> windows_;
};

// The same schedule feeds both outputs: the screen labels say 材料 where the paper says 原材料.
TEST_F(ManufacturingCostTest, ManufacturersReportOnScreenAndPaper) {
    auto screen = Cost();
    EXPECT_EQ(statements::ManufacturingCostLines(screen, AmountUnit::Yen), kManufacturerScreen);
    auto printer = Printed();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    EXPECT_EQ(printer->PageLines(1), kManufacturerPaper);
    // The labour amount ends five columns right of the amount lines.
    EXPECT_EQ(Cp932Width(Labour(0)), Cp932Width(Amt("", 0)) + 5);
}

// The screen keeps its full layout with every amount 0, while the print makes no job at all.
TEST_F(ManufacturingCostTest, WithoutManufacturingAccountsZerosOnScreenAndNothingOnPaper) {
    for (const Account& a : kManufacturer) NotInUse(a.code);
    auto lines = statements::ManufacturingCostLines(Cost(), AmountUnit::Yen);
    ASSERT_EQ(lines.size(), kManufacturerScreen.size());
    EXPECT_EQ(lines.back(), Scr("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 0));
    EXPECT_EQ(lines[10], Scr("労務費", 0));
    auto printer = Printed();
    EXPECT_TRUE(printer->pagesPerJob().empty());  // not even an empty page
}

// 100 + 500 − 600 leaves the material cost 0 but labour 300 keeps the total non-zero; index 7 of
// the paper layout is the 当期材料費 line.
TEST_F(ManufacturingCostTest, PrintedWhenOnlyTheMaterialCostIsZero) {
    // Opening 100 + purchases 500 − closing 600 = 0, labour 300: still a report.
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 0, "借方合計" = 0, "貸方合計" = 0)");
    SetAmounts("531", 100, 0, 0);
    SetAmounts("532", 0, 500, 0);
    SetAmounts("534", 0, 0, 600);
    SetAmounts("536", 0, 300, 0);
    CloseBooks();
    auto printer = Printed();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{1});
    auto lines = printer->PageLines(1);
    EXPECT_EQ(lines.at(7), Amt("　　　　　当期材料費", 0));
    EXPECT_EQ(lines.back(), Amt("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 300));
}

// Each 2,000,000,000 fits 32 bits but their sum 4,000,000,000 does not; in millions 4,000,000,000
// shows as 4000 and the 100,000 opening stock as 0.
TEST_F(ManufacturingCostTest, Sums64BitsAndMillionsTruncated) {
    SetAmounts("536", 0, 2'000'000'000, 0);
    SetAmounts("537", 0, 2'000'000'000, 0);
    CloseBooks();
    // Labour 4,000,000,000; cost of goods 965,000 − 350,000 + 4,000,000,000 = 4,000,615,000.
    auto cost = Cost();
    EXPECT_EQ(cost.labour, 4'000'000'000LL);
    EXPECT_EQ(cost.CostOfGoodsManufactured(), 4'000'615'000LL);
    auto lines = statements::ManufacturingCostLines(cost, AmountUnit::Millions);
    EXPECT_EQ(lines[10], Scr("労務費", 4000));
    EXPECT_EQ(lines[2], Scr("期首材料棚卸高", 0));
    EXPECT_EQ(lines.back(), Scr("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 4000));
}

// The trial balance fills page 1, and the schedule begins page 2 with no empty sheet between, so
// the job has exactly two pages.
TEST_F(ManufacturingCostTest, NoBlankSheetAfterAReportThatEndedItsPage) {
    auto accounts = Accounts();
    auto printer = JobPrinter();
    statements::PrintTrialBalance(*printer, *accounts, AmountUnit::Yen, TitleHeader(*printer, "合計残高試算表"));
    statements::PrintManufacturingCostReport(*printer, Cost(), AmountUnit::Yen,
                                             TitleHeader(*printer, "製造原価報告書"));
    printer->EndDoc();
    ASSERT_EQ(printer->pagesPerJob(), std::vector<int>{2});
    EXPECT_EQ(printer->PageLines(2), kManufacturerPaper);
}

// The window shows the same lines as ManufacturingCostLines, because the totals built by
// OpenWindow match the fixture's.
TEST_F(ManufacturingCostTest, ClosingWindowShowsAndPrintsBothSchedules) {
    Form34& form = OpenWindow();
    ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Items(form.List6), kManufacturerScreen);
    EXPECT_EQ(form.Label9[4].Caption(), "（単位：円）");
    // No SG&A account moved: the schedule is its total alone.
    EXPECT_EQ(Items(form.List7), (std::vector<std::string>{" ", Fit("合計", 16) + " " + Right("0", 18)}));

    form.SSTab1.UserSelectTab(8);
    form.Check1[5].UserClick();
    form.Check1[6].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    // Two pages: the schedule first, then the SG&A schedule ticked by Check1[6].
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    auto report = printer_.PageLines(1);
    ASSERT_GE(report.size(), 4u);
    // The window's header takes four lines where TitleHeader printed one, so the body is compared
    // from index 4 against the paper from index 1.
    EXPECT_EQ(std::vector<std::string>(report.begin() + 4, report.end()),
              std::vector<std::string>(kManufacturerPaper.begin() + 1, kManufacturerPaper.end()));
    EXPECT_EQ(printer_.PageLines(2).at(1), AtColumn10("販売費及び一般管理費内訳書"));

    // A salary posted, the unit switched to millions, and "決算処理": the schedule shows the
    // salary (truncated to 0 millions) and both tabs name the unit.
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('399999', 1, '2024-07-25', '611', '111', 2500000, 2500000))");
    // Option4[1] stores 百万円, and Command1[12] reruns the pass, so the salary of 2,500,000 shows as
    // 2.
    form.SSTab1.UserSelectTab(2);
    form.Option4[1].UserClick();
    form.Command1[12].UserClick();
    EXPECT_EQ(Items(form.List7), (std::vector<std::string>{Fit("給与手当", 16) + " " + Right("2", 18), " ",
                                                          Fit("合計", 16) + " " + Right("2", 18)}));
    EXPECT_EQ(form.Label9[3].Caption(), "（単位：百万円）");
    EXPECT_EQ(form.Label9[4].Caption(), "（単位：百万円）");
    EXPECT_EQ(Items(form.List6).back(), Scr("当期製造原価（Ⅰ+Ⅱ+Ⅲ）", 0));
}

// With every manufacturing account out of use the window refuses before asking, so no job is
// started or abandoned and one message and one beep follow.
TEST_F(ManufacturingCostTest, JobPrintsNoPageWithoutManufacturingAccounts) {
    for (const Account& a : kManufacturer) NotInUse(a.code);
    Form34& form = OpenWindow();
    form.SSTab1.UserSelectTab(8);
    form.Check1[5].UserClick();
    host_.ClearRecord();
    form.Command1[6].UserClick();  // no answer queued: it says why before any question
    EXPECT_TRUE(printer_.PageLines(1).empty());
    EXPECT_EQ(printer_.finishedJobs() + printer_.abandonedJobs(), 0);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "製造原価の勘定科目に金額がないため、印刷する製造原価報告書がありません");
    EXPECT_EQ(host_.BeepCount(), 1);
}

}  // namespace
}  // namespace zorv::testing
