// 内税: the journal window's month-end tax journals (月末消費税仕訳登録（内税）) and the closing
// window's settlement (消費税精算仕訳登録) used together book the year's tax once, each row at
// its own rate; a tax-exempt business books none.
#include <functional>
#include <memory>
#include <string>

#include "closing/form34_voucher_fixture.h"
#include "journal/form9.h"

namespace zorv::testing {
namespace {

constexpr int kSettlementButton = 5;
constexpr int kMonthEndButton = 8;

// The closing window's fixture with the journal window beside it on the same file, 租税公課 in
// the chart and 内税 set. Accounts: 現金 111, 売掛金 121, 仮払消費税 131, 買掛金 211, 未払消費税
// 213, 売上 411 and 仕入 511 (both taxable), 期首商品棚卸高 521 (cost, not taxable), 租税公課 621.
class InclusiveTaxSettlementTest : public Form34VoucherTest {
  protected:
    void SetUp() override {
        Form34VoucherTest::SetUp();
        RegisterForm9(*windows_);
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
            VALUES ('521', '期首商品棚卸高', '経常損益', '売上原価', '売上原価', 0, 1),
                   ('621', '租税公課', '経常損益', '販売管理費', '販売管理費', 0, 1))");
        db_->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2")
            SELECT "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類" FROM "T_勘定科目"
             WHERE "勘定科目コード" IN ('521', '621'))");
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
    std::int64_t Settled(const char* description) {
        return Sum(std::string(R"(SELECT IFNULL(SUM("入金"), 0) FROM "T_仕訳" WHERE "決算仕訳" = 1 AND "摘要" = ')") +
                   description + "'");
    }
    std::int64_t SettlementLines() { return Sum(R"(SELECT count(*) FROM "T_仕訳" WHERE "決算仕訳" = 1)"); }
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
    // The rows that `book` enters, settled alone (one line of `due`), and again after the
    // month-end journal has booked `salesTax` and `purchaseTax`: then no 租税公課, and the
    // purchase tax cleared from 仮払消費税 to 未払消費税.
    void ExpectSettledAloneAndAfterMonthEnd(const std::function<void()>& book, std::int64_t due,
                                            std::int64_t salesTax, std::int64_t purchaseTax) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        book();
        RunSettlement();
        EXPECT_EQ(Settled("消費税精算"), due);
        EXPECT_EQ(SettlementLines(), 1);
        ExpectTaxBookedOnce(due, "settlement alone");

        db_->Execute(R"(DELETE FROM "T_仕訳")");
        book();
        RunMonthEndJournal();
        EXPECT_EQ(CreditMovement("213"), salesTax);
        EXPECT_EQ(CreditMovement("131"), -purchaseTax);
        RunSettlement();
        EXPECT_EQ(Settled("消費税精算"), 0);
        EXPECT_EQ(Settled("（月末仮払消費税振替）"), purchaseTax);
        auto clearing = Rows(R"("摘要" = '（月末仮払消費税振替）')");
        ASSERT_EQ(clearing->RecordCount(), 1u);
        EXPECT_EQ(clearing->Text("借方コード"), "213");
        EXPECT_EQ(clearing->Text("貸方コード"), "131");
        EXPECT_EQ(clearing->Int64("出金"), purchaseTax);
        ExpectTaxBookedOnce(due, "month-end journal and settlement");
    }
};

// 切り上げ; sales on account 1,100,000 (January) and 2,200,000 (February), 33,000 in cash in
// January: 100,000 + 3,000 + 200,000 = 303,000 tax, however it is booked.
TEST_F(InclusiveTaxSettlementTest, MonthEndVouchersAndTheSettlementBookTheTaxOnce) {
    struct Case {
        const char* name;
        bool januaryRun, februaryRun;  // 月末消費税仕訳 before, and after February's sales
        std::int64_t settled;           // the settlement's 租税公課
        std::int64_t monthEndVouchers;
    };
    const Case cases[] = {
        {"no month-end vouchers", false, false, 303000, 0},
        {"January's only", true, false, 200000, 2},
        {"every month", true, true, 0, 3},
    };
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Journal("2025-01-10", "121", "411", 1100000);
        Journal("2025-01-20", "111", "411", 33000);
        if (c.januaryRun) RunMonthEndJournal();
        Journal("2025-02-10", "121", "411", 2200000);
        if (c.februaryRun) RunMonthEndJournal();
        EXPECT_EQ(MonthEndVouchers(), c.monthEndVouchers) << c.name;
        host_.ClearRecord();
        RunSettlement();
        EXPECT_EQ(Settled("消費税精算"), c.settled) << c.name;
        EXPECT_EQ(Sum(R"(SELECT IFNULL(SUM("入金"), 0) FROM "T_仕訳" WHERE "借方コード" = '621')"), c.settled) << c.name;
        ExpectTaxBookedOnce(303000, c.name);
        if (c.settled == 0) {  // nothing left to settle: nothing posted, and the window says why
            EXPECT_EQ(SettlementLines(), 0) << c.name;
            EXPECT_EQ(host_.LastMessage(), "消費税は月末の消費税仕訳で計上済みです（未払消費税 303,000）\n精算仕訳はありません");
        } else {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        }
    }

    // A second press is asked about, as before, and No posts nothing.
    const std::int64_t lines = SettlementLines();
    db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" = '2502280003')");  // February's voucher
    RunSettlement();
    EXPECT_EQ(Settled("消費税精算"), 200000);
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    RunSettlement();
    EXPECT_EQ(host_.LastMessage(), "消費税の精算仕訳は登録済みです　もう一度作成しますか？");
    EXPECT_EQ(SettlementLines(), lines + 1);
}

// The other order: once the closing window has settled the tax, the month-end journal books
// nothing (the settlement would not see its vouchers) and says how to go on; with the
// settlement deleted it posts, and a new settlement then books the tax once.
TEST_F(InclusiveTaxSettlementTest, TheMonthEndJournalAfterTheSettlementBooksNothing) {
    Journal("2025-01-10", "121", "411", 1100000);
    Journal("2025-01-20", "511", "111", 55000);
    RunSettlement();
    EXPECT_EQ(Settled("消費税精算"), 95000);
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

// Purchases booked by the month-end journal are cleared from 仮払消費税 against 未払消費税.
// Rates 8 % → 10 % on 2025/10/01, 切捨て: purchases 108,000 (09/10, on account) and 12,345
// (10/20, cash); sales 54,001 (09/20, cash), 1,100,000 (10/15, on account), 33,333 (12/10,
// cash). Sales tax 4,000 + 100,000 + 3,030 = 107,030, purchase tax 8,000 + 1,122 = 9,122:
// 97,908 due.
TEST_F(InclusiveTaxSettlementTest, EachRowAtTheRateOfItsDate) {
    UseRateChangePeriod();
    Settings("3", "2", "1");
    ExpectSettledAloneAndAfterMonthEnd(
        [this] {
            Journal("2025-09-10", "511", "211", 108000);
            Journal("2025-09-20", "111", "411", 54001);
            Journal("2025-10-15", "121", "411", 1100000);
            Journal("2025-10-20", "511", "111", 12345);
            Journal("2025-12-10", "111", "411", 33333);
            Journal("2025-11-30", "521", "111", 500000);  // a cost that bears no tax
        },
        97908, 107030, 9122);
}

// 簡易課税 on the sales account: 簡易税率 8 of the 10 % row. Sales 216,000 and 108,000 in cash
// (24,000 tax), purchases 55,000 in cash (5,000): 19,000 due.
TEST_F(InclusiveTaxSettlementTest, AnAccountMarkedSimplifiedTakesTheSimplifiedRate) {
    UseRateChangePeriod();
    Settings("2", "2", "1");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "簡易課税" = 1 WHERE "勘定科目コード" = '411')");
    db_->Execute(R"(UPDATE "T_勘定科目2" SET "簡易課税2" = 1 WHERE "勘定科目コード2" = '411')");
    ExpectSettledAloneAndAfterMonthEnd(
        [this] {
            Journal("2025-11-05", "111", "411", 216000);
            Journal("2025-11-25", "111", "411", 108000);
            Journal("2025-11-20", "511", "111", 55000);
        },
        19000, 24000, 5000);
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
