// 内税: the journal window's month-end tax journals (月末消費税仕訳登録（内税）) and the closing
// window's settlement (消費税精算仕訳登録) used together book the year's tax once, each row at
// its own rate, the tax on every taxable cost, expense and asset deducted under 原則課税; a
// tax-exempt business books none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "closing/form34_voucher_fixture.h"
#include "journal/form9.h"

namespace zorv::testing {
namespace {

constexpr int kSettlementButton = 5;
constexpr int kMonthEndButton = 8;

// The closing window's fixture with the journal window beside it on the same file, 租税公課 in
// the chart and 内税 set. Accounts: 現金 111, 売掛金 121, 仮払消費税 131, 工具器具備品 151
// (taxable), 買掛金 211, 未払消費税 213, 売上 411 and 仕入 511 (both taxable), 期首商品棚卸高 521
// (cost, not taxable), 租税公課 621, 地代家賃 622 (taxable).
class InclusiveTaxSettlementTest : public Form34VoucherTest {
  protected:
    void SetUp() override {
        Form34VoucherTest::SetUp();
        RegisterForm9(*windows_);
        db_->Execute(
            R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用", "消費税")
            VALUES ('151', '工具器具備品', '資産の部', '固定資産', '有形固定資産', 0, 1, 1),
                   ('521', '期首商品棚卸高', '経常損益', '売上原価', '売上原価', 0, 1, 0),
                   ('621', '租税公課', '経常損益', '販売管理費', '販売管理費', 0, 1, 0),
                   ('622', '地代家賃', '経常損益', '販売管理費', '販売管理費', 0, 1, 1))");
        db_->Execute(
            R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2", "消費税2")
            SELECT "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "消費税" FROM "T_勘定科目"
             WHERE "勘定科目コード" IN ('151', '521', '621', '622'))");
        Settings("3", "2", "3");
    }
    void Settings(const char* filing, const char* method, const char* rounding) {
        db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = ?, "処理方法" = ?, "端数処理" = ?)", {filing, method, rounding});
    }
    // A period of 2025/04/01 to 2026/03/31 with the rates 8 % and, from 2025/10/01, 10 %
    // (簡易税率 6 and 8), the clock on its last day.
    void UseRateChangePeriod() {
        db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2025-04-01', "会計期間終了日" = '2026-03-31')");
        db_->Execute(R"(DELETE FROM "T_消費税率")");
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2014-04-01', 8, 6), ('2025-10-01', 10, 8))");
        host_.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
    }
    void Journal(const char* date, const char* debit, const char* credit, std::int64_t amount) {
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES ('J' || (SELECT count(*) FROM "T_仕訳"), 1, ?, ?, ?, ?, ?, 0))",
                     {date, debit, credit, static_cast<long long>(amount), static_cast<long long>(amount)});
    }

    // 月末消費税仕訳登録（内税） pressed in the journal window and answered Yes; the window closed again.
    void RunMonthEndJournal() {
        Form9& journal = windows_->Show<Form9>("Form9");
        host_.QueueAnswer(MsgResult::Yes);
        journal.Command1[kMonthEndButton].UserClick();
        windows_->Unload(journal);
        windows_->Collect();
    }
    // 消費税精算仕訳登録 pressed in the closing window; the window closed again.
    void RunSettlement() {
        Form34& closing = Open();
        closing.Command1[kSettlementButton].UserClick();
        windows_->Unload(closing);
        windows_->Collect();
    }

    std::int64_t Sum(const std::string& sql) { return db_->QueryValue(sql).Int64(); }
    // An account's credits less its debits over the whole journal.
    std::int64_t CreditMovement(const char* code) {
        return Sum(std::string(R"(SELECT IFNULL(SUM(CASE WHEN "貸方コード" = ')") + code +
                   R"(' THEN "出金" ELSE 0 END), 0) - IFNULL(SUM(CASE WHEN "借方コード" = ')" + code +
                   R"(' THEN "入金" ELSE 0 END), 0) FROM "T_仕訳")");
    }
    // The settlements' lines, in their order.
    std::vector<PostedLine> SettlementLines() {
        std::vector<PostedLine> lines;
        auto rows =
            db_->OpenRecordset(R"(SELECT * FROM "T_仕訳" WHERE "決算仕訳" = 1 ORDER BY "伝票番号", "追番")",
                               RecordsetType::Snapshot);
        for (; !rows->Eof(); rows->MoveNext())
            lines.push_back({rows->Text("摘要"), rows->Text("借方コード"), rows->Int64("入金"),
                             rows->Text("貸方コード"), rows->Int64("出金")});
        return lines;
    }
    std::int64_t MonthEndVouchers() {
        return Sum(R"(SELECT count(*) FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%' AND "決算仕訳" = 0)");
    }
    // After everything: 未払消費税 has moved by the tax due once, 仮払消費税 is back at 0 and
    // the journal's debits equal its credits.
    void ExpectTaxBookedOnce(std::int64_t due, const std::string& name) {
        EXPECT_EQ(CreditMovement("213"), due) << name;
        EXPECT_EQ(CreditMovement("131"), 0) << name;
        EXPECT_EQ(Sum(R"(SELECT SUM("入金") - SUM("出金") FROM "T_仕訳")"), 0) << name;
    }
    // The rows that `book` enters, settled alone (`alone`), and again after the month-end journal
    // has booked `salesTax` and `purchaseTax` (`afterMonthEnd`): 未払消費税 moves by `due` both ways.
    void ExpectSettledAloneAndAfterMonthEnd(const std::function<void()>& book, std::int64_t due,
                                            std::int64_t salesTax, std::int64_t purchaseTax,
                                            const std::vector<PostedLine>& alone,
                                            const std::vector<PostedLine>& afterMonthEnd) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        book();
        RunSettlement();
        EXPECT_EQ(SettlementLines(), alone);
        ExpectTaxBookedOnce(due, "settlement alone");

        db_->Execute(R"(DELETE FROM "T_仕訳")");
        book();
        RunMonthEndJournal();
        EXPECT_EQ(CreditMovement("213"), salesTax);
        EXPECT_EQ(CreditMovement("131"), -purchaseTax);
        RunSettlement();
        EXPECT_EQ(SettlementLines(), afterMonthEnd);
        ExpectTaxBookedOnce(due, "month-end journal and settlement");
    }
};

// 切り上げ; sales on account 1,100,000 (January) and 2,200,000 (February), 33,000 in cash in
// January: 303,000 tax. Purchases 550,000 on account (January) and 110,000 in cash (February),
// rent 220,000 (January) and a tool 330,000 (February): 110,000 tax deducted under 原則課税,
// the purchases' 60,000 under 簡易課税. The month-end journal books the sales and purchases
// only, for the months that stand when it runs; the tax is booked once however it ran.
TEST_F(InclusiveTaxSettlementTest, MonthEndVouchersAndTheSettlementBookTheTaxOnce) {
    struct Case {
        const char* name;
        const char* filing;
        bool januaryRun, februaryRun;  // 月末消費税仕訳 before, and after February's rows
        std::int64_t monthEndVouchers;
        std::int64_t due;
        std::vector<PostedLine> lines;
        std::int64_t taxes;  // the settlement's net 租税公課
    };
    const Case cases[] = {
        {"no month-end vouchers", "3", false, false, 0, 193000, InclusiveSettlementLines(303000, 110000),
         193000},
        // January's month-end vouchers: sales 100,000 + 3,000, purchases 50,000.
        {"January's only", "3", true, false, 3, 193000,
         InclusiveSettlementLines(303000, 110000, 103000, 50000), 193000 - 103000 + 50000},
        // February's too: sales 200,000, purchases 10,000.
        {"every month", "3", true, true, 5, 193000, InclusiveSettlementLines(303000, 110000, 303000, 60000),
         193000 - 303000 + 60000},
        {"簡易課税, no month-end vouchers",
         "2",
         false,
         false,
         0,
         243000,
         {{"消費税精算", "621", 243000, "213", 243000}},
         243000},
        {"簡易課税, January's only",
         "2",
         true,
         false,
         3,
         243000,
         {{"消費税精算", "621", 190000, "213", 190000},
          {"（月末仮払消費税振替）", "213", 50000, "131", 50000}},
         190000},
        {"簡易課税, every month",
         "2",
         true,
         true,
         5,
         243000,
         {{"（月末仮払消費税振替）", "213", 60000, "131", 60000}},
         0},
    };
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Settings(c.filing, "2", "3");
        Journal("2025-01-10", "121", "411", 1100000);
        Journal("2025-01-20", "111", "411", 33000);
        Journal("2025-01-21", "511", "211", 550000);
        Journal("2025-01-25", "622", "111", 220000);
        if (c.januaryRun) RunMonthEndJournal();
        Journal("2025-02-10", "121", "411", 2200000);
        Journal("2025-02-12", "151", "111", 330000);
        Journal("2025-02-14", "511", "111", 110000);
        if (c.februaryRun) RunMonthEndJournal();
        EXPECT_EQ(MonthEndVouchers(), c.monthEndVouchers) << c.name;
        host_.ClearRecord();
        RunSettlement();
        EXPECT_TRUE(host_.Messages().empty()) << c.name << host_.LastMessage();
        EXPECT_EQ(SettlementLines(), c.lines) << c.name;
        EXPECT_EQ(-CreditMovement("621"), c.taxes) << c.name;
        ExpectTaxBookedOnce(c.due, c.name);
    }

    // 簡易課税 with sales alone, all booked by the month-end vouchers: nothing to post, and the
    // window says why.
    db_->Execute(R"(DELETE FROM "T_仕訳")");
    Journal("2025-01-10", "121", "411", 1100000);
    Journal("2025-02-10", "121", "411", 2200000);
    RunMonthEndJournal();
    RunMonthEndJournal();
    host_.ClearRecord();
    RunSettlement();
    EXPECT_EQ(host_.LastMessage(),
              "消費税は月末の消費税仕訳で計上済みです（未払消費税 300,000）\n精算仕訳はありません");
    EXPECT_TRUE(SettlementLines().empty());
    ExpectTaxBookedOnce(300000, "簡易課税, all booked by the month-end vouchers");

    // A second press is asked about, as before, and No posts nothing.
    Settings("3", "2", "3");
    RunSettlement();
    EXPECT_EQ(SettlementLines(), InclusiveSettlementLines(300000, 0, 300000));
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    RunSettlement();
    EXPECT_EQ(host_.LastMessage(), "消費税の精算仕訳は登録済みです　もう一度作成しますか？");
    EXPECT_EQ(SettlementLines().size(), 3u);
}

// The other order: once the closing window has settled the tax, the month-end journal books
// nothing (the settlement would not see its vouchers) and says how to go on; with the
// settlement deleted it posts, and a new settlement then books the tax once.
TEST_F(InclusiveTaxSettlementTest, TheMonthEndJournalAfterTheSettlementBooksNothing) {
    Journal("2025-01-10", "121", "411", 1100000);
    Journal("2025-01-20", "511", "111", 55000);
    RunSettlement();
    EXPECT_EQ(SettlementLines(), InclusiveSettlementLines(100000, 5000));
    host_.ClearRecord();
    Form9& journal = windows_->Show<Form9>("Form9");
    journal.Command1[kMonthEndButton].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);  // no question first
    EXPECT_EQ(host_.LastMessage().rfind("消費税の精算仕訳が登録済みのため、月末の消費税仕訳は作成しません", 0), 0u)
        << host_.LastMessage();
    windows_->Unload(journal);
    windows_->Collect();
    EXPECT_EQ(MonthEndVouchers(), 0);
    ExpectTaxBookedOnce(95000, "settlement first");

    db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "決算仕訳" = 1)");
    RunMonthEndJournal();
    EXPECT_EQ(MonthEndVouchers(), 2);
    RunSettlement();
    ExpectTaxBookedOnce(95000, "settlement deleted, month-end journal, settlement again");
}

// Rates 8 % → 10 % on 2025/10/01, 切捨て: purchases 108,000 (09/10, on account) and 12,345
// (10/20, cash); sales 54,001 (09/20, cash), 1,100,000 (10/15, on account), 33,333 (12/10,
// cash); rent 10,001 (09/15) and a tool 33,000 (10/25). Sales tax 4,000 + 100,000 + 3,030 =
// 107,030; purchase tax 8,000 + 1,122 = 9,122, with the rent's 740 and the tool's 3,000
// 12,862 deducted: 94,168 due. The month-end journal books the sales and the purchases.
TEST_F(InclusiveTaxSettlementTest, EachRowAtTheRateOfItsDate) {
    UseRateChangePeriod();
    Settings("3", "2", "1");
    ExpectSettledAloneAndAfterMonthEnd(
        [this] {
            Journal("2025-09-10", "511", "211", 108000);
            Journal("2025-09-15", "622", "111", 10001);
            Journal("2025-09-20", "111", "411", 54001);
            Journal("2025-10-15", "121", "411", 1100000);
            Journal("2025-10-20", "511", "111", 12345);
            Journal("2025-10-25", "151", "111", 33000);
            Journal("2025-12-10", "111", "411", 33333);
            Journal("2025-11-30", "521", "111", 500000);  // a cost that bears no tax
        },
        94168, 107030, 9122, InclusiveSettlementLines(107030, 12862),
        InclusiveSettlementLines(107030, 12862, 107030, 9122));
}

// The sales account and the rent marked 簡易課税: 簡易税率 8 of the 10 % row. Sales 216,000 and
// 108,000 in cash (24,000 tax), purchases 55,000 in cash (5,000 at 税率 10), rent 21,600 (1,600).
// 簡易課税 counts the sales and the purchases alone: 19,000 due, the month-end journal's
// purchases cleared to 未払消費税. 原則課税 deducts the rent too: 17,400 due.
TEST_F(InclusiveTaxSettlementTest, AnAccountMarkedSimplifiedTakesTheSimplifiedRate) {
    UseRateChangePeriod();
    db_->Execute(R"(UPDATE "T_勘定科目" SET "簡易課税" = 1 WHERE "勘定科目コード" IN ('411', '622'))");
    db_->Execute(R"(UPDATE "T_勘定科目2" SET "簡易課税2" = 1 WHERE "勘定科目コード2" IN ('411', '622'))");
    const auto book = [this] {
        Journal("2025-11-05", "111", "411", 216000);
        Journal("2025-11-25", "111", "411", 108000);
        Journal("2025-11-20", "511", "111", 55000);
        Journal("2025-11-21", "622", "111", 21600);
    };
    Settings("2", "2", "1");
    ExpectSettledAloneAndAfterMonthEnd(book, 19000, 24000, 5000, {{"消費税精算", "621", 19000, "213", 19000}},
                                       {{"（月末仮払消費税振替）", "213", 5000, "131", 5000}});
    Settings("3", "2", "1");
    ExpectSettledAloneAndAfterMonthEnd(book, 17400, 24000, 5000, InclusiveSettlementLines(24000, 6600),
                                       InclusiveSettlementLines(24000, 6600, 24000, 5000));
}

// Returns, 切捨て at 10 %: a sale of 110,000 in cash, 11,000 of it returned; a purchase of 55,000
// in cash, 5,500 of it returned. A sale returned lowers the tax on the sales and a purchase
// returned the tax deducted, under 簡易課税 as under 原則課税: (10,000 − 1,000) − (5,000 − 500)
// = 4,500 due; with the sale and its return alone, 9,000. The month-end journal books the sales
// and purchases only; the settlement takes the returns off after it.
TEST_F(InclusiveTaxSettlementTest, ReturnsLowerTheTaxUnderEitherFiling) {
    const auto sale = [this] {
        Journal("2025-01-10", "111", "411", 110000);
        Journal("2025-01-11", "411", "111", 11000);
    };
    const auto saleAndPurchase = [this, sale] {
        sale();
        Journal("2025-01-12", "511", "111", 55000);
        Journal("2025-01-13", "111", "511", 5500);
    };
    struct Case {
        const char* name;
        const char* filing;
        std::function<void()> book;
        std::int64_t due, monthEndSales, monthEndPurchases;
        std::vector<PostedLine> alone, afterMonthEnd;
    };
    const Case cases[] = {
        {"簡易課税, sale and purchase returned", "2", saleAndPurchase, 4500, 10000, 5000,
         {{"消費税精算", "621", 4500, "213", 4500}},
         {{"消費税精算", "621", -500, "213", -500}, {"（月末仮払消費税振替）", "213", 5000, "131", 5000}}},
        {"原則課税, sale and purchase returned", "3", saleAndPurchase, 4500, 10000, 5000,
         InclusiveSettlementLines(9000, 4500), InclusiveSettlementLines(9000, 4500, 10000, 5000)},
        {"簡易課税, a sale and its return", "2", sale, 9000, 10000, 0, {{"消費税精算", "621", 9000, "213", 9000}},
         {{"消費税精算", "621", -1000, "213", -1000}}},
        {"原則課税, a sale and its return", "3", sale, 9000, 10000, 0, InclusiveSettlementLines(9000, 0),
         InclusiveSettlementLines(9000, 0, 10000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(c.filing, "2", "1");
        ExpectSettledAloneAndAfterMonthEnd(c.book, c.due, c.monthEndSales, c.monthEndPurchases, c.alone,
                                           c.afterMonthEnd);
    }
}

// 免税 with 内税: neither button books tax; the month-end journal says why.
TEST_F(InclusiveTaxSettlementTest, ATaxExemptBusinessBooksNoTax) {
    Settings("1", "2", "3");
    Journal("2025-01-10", "121", "411", 1100000);
    Journal("2025-02-10", "511", "111", 55000);
    Form9& journal = windows_->Show<Form9>("Form9");
    host_.ClearRecord();
    journal.Command1[kMonthEndButton].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);  // no question first
    EXPECT_EQ(host_.LastMessage(), "申告区分が免税のため、消費税の仕訳は作成しません");
    EXPECT_EQ(host_.Messages()[0].title, "月末の消費税仕訳登録（内税）");
    windows_->Unload(journal);
    windows_->Collect();
    RunSettlement();
    EXPECT_EQ(Sum(R"(SELECT count(*) FROM "T_仕訳")"), 2);
    EXPECT_EQ(CreditMovement("213"), 0);
}

}  // namespace
}  // namespace zorv::testing
