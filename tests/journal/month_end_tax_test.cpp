#include "journal/month_end_tax.h"

#include <gtest/gtest.h>

#include "journal/journal_window_fixture.h"

namespace zorv {
namespace {

class MonthEndTaxTest : public testing::JournalWindowTest {
  protected:
    struct Row {
        std::string voucher, date, description, debit, credit;
        long long debitAmount, creditAmount;
    };
    // The rows the run wrote (追番 1, no customer, bank or closing flag), by voucher number.
    std::vector<Row> TaxRows() {
        std::vector<Row> rows;
        auto rs =
            db_->OpenRecordset(R"(SELECT * FROM "T_仕訳" WHERE "摘要" LIKE '%消費税（%' ORDER BY "伝票番号")",
                               RecordsetType::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            EXPECT_EQ(rs->Int("追番"), 1);
            EXPECT_TRUE(rs->IsNull("取引先") && rs->IsNull("銀行コード") && rs->IsNull("支店コード"));
            EXPECT_FALSE(rs->Bool("決算仕訳"));
            rows.push_back({rs->Text("伝票番号"), rs->Text("日付"), rs->Text("摘要"), rs->Text("借方コード"),
                            rs->Text("貸方コード"), rs->Int64("入金"), rs->Int64("出金")});
        }
        return rows;
    }
};

// Purchases and sales in April, May and the period's last day, around rows outside the period.
TEST_F(MonthEndTaxTest, PostsEveryMonthOnceWithItsOwnRate) {
    db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES ('2024-05-01', 8))");
    rates_->Reopen();
    // Before the period: a row of 0 passes (one with an amount, which no period counts, is refused).
    AddJournal("240331000001", 1, "2024-03-31", "511", "211", 0);
    AddJournal("240410000001", 1, "2024-04-10", "511", "211", 110000);  // on account: 10,000
    AddJournal("240415000001", 1, "2024-04-15", "511", "111", 55000);   // cash: 5,000
    AddJournal("240415000002", 1, "2024-04-15", "511", "111", 22000);   // cash: 2,000
    AddJournal("240420000001", 1, "2024-04-20", "121", "411", 220000);  // on account: 20,000
    AddJournal("240425000001", 1, "2024-04-25", "511", "112", 11000);   // paid from the bank
    AddJournal("240426000001", 1, "2024-04-26", "611", "111", 11000);   // not taxable
    AddJournal("240512000001", 1, "2024-05-12", "111", "411", 108000);  // 8 % from May: 8,000
    AddJournal("250331000001", 1, "2025-03-31", "121", "411", 54000);   // last day: 4,000
    AddJournal("250401000001", 1, "2025-04-01", "121", "411", 110000);  // after the period
    journal_->Reopen();

    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 5);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].title, "月末の消費税仕訳登録（内税）");
    EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(reopens_, 1);

    const std::vector<Row> expected = {
        {"2024/04/300001", "2024-04-30", "4月分仮払消費税（買掛金）", "141", "511", 10000, 10000},
        {"2024/04/300002", "2024-04-30", "4月分仮払消費税（現金)", "141", "511", 7000, 7000},
        {"2404300003", "2024-04-30", "4月分未払消費税（売掛金）", "411", "221", 20000, 20000},
        {"2405310004", "2024-05-31", "5月分未払消費税（現金）", "411", "221", 8000, 8000},
        {"2503310003", "2025-03-31", "3月分未払消費税（売掛金）", "411", "221", 4000, 4000},
    };
    std::vector<Row> rows = TaxRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].voucher, expected[i].voucher);
        EXPECT_EQ(rows[i].date, expected[i].date) << rows[i].voucher;
        EXPECT_EQ(rows[i].description, expected[i].description) << rows[i].voucher;
        EXPECT_EQ(rows[i].debit, expected[i].debit) << rows[i].voucher;
        EXPECT_EQ(rows[i].credit, expected[i].credit) << rows[i].voucher;
        EXPECT_EQ(rows[i].debitAmount, expected[i].debitAmount) << rows[i].voucher;
        EXPECT_EQ(rows[i].creditAmount, expected[i].creditAmount) << rows[i].voucher;
    }

    // A second run adds nothing; a sale added to May since is posted under May's own number.
    AddJournal("240513000001", 1, "2024-05-13", "121", "411", 10800);
    journal_->Reopen();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 1);
    rows = TaxRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].voucher, "2405310003");
    EXPECT_EQ(rows[3].debitAmount, 800);
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_EQ(Count("T_仕訳"), 17);
    EXPECT_EQ(host_.BeepCount(), 0);
}

// A month posted already is not posted again; when its tax has changed since (a cash sale
// entered later), the run says so instead of passing over the difference in silence.
TEST_F(MonthEndTaxTest, APostedMonthWhoseTaxChangedIsReported) {
    AddJournal("240512000001", 1, "2024-05-12", "111", "411", 110000);
    AddJournal("240601000001", 1, "2024-06-01", "111", "411", 11000);
    journal_->Reopen();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 2);
    EXPECT_EQ(host_.Messages().size(), 1u);

    AddJournal("240520000001", 1, "2024-05-20", "111", "411", 22000);  // May's cash sales now 12,000 tax
    journal_->Reopen();
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    ASSERT_EQ(host_.Messages().size(), 2u);
    const std::string& warning = host_.Messages()[1].text;
    EXPECT_NE(warning.find("5月分未払消費税（現金）"), std::string::npos) << warning;
    EXPECT_NE(warning.find("10,000"), std::string::npos) << warning;
    EXPECT_NE(warning.find("12,000"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("6月分"), std::string::npos) << warning;  // June is unchanged
    EXPECT_EQ(Count("T_仕訳"), 5);
}

TEST_F(MonthEndTaxTest, DeclinedOrEmptyOrNegative) {
    host_.QueueAnswer(MsgResult::No);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_EQ(reopens_, 0);

    host_.QueueAnswer(MsgResult::Yes);  // an empty journal: nothing, and the list is refilled
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_EQ(reopens_, 1);

    AddJournal("240601000001", 1, "2024-06-01", "511", "211", -11000);  // a return: negative tax
    journal_->Reopen();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 1);
    auto rows = TaxRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].voucher, "2024/06/300001");
    EXPECT_EQ(rows[0].debitAmount, -1000);
    EXPECT_EQ(rows[0].creditAmount, -1000);
}

// A month's tax is summed in 64 bits; a sum that no journal amount can hold posts nothing.
TEST_F(MonthEndTaxTest, ATaxSumBeyondAJournalAmountPostsNothing) {
    for (int i = 1; i <= 12; ++i)  // 12 × 181,818,181
        AddJournal("2404100000" + std::to_string(10 + i), 1, "2024-04-10", "511", "211", 2000000000);
    AddJournal("240510000001", 1, "2024-05-10", "511", "211", 110000);
    journal_->Reopen();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_NE(host_.LastMessage().find("4月分仮払消費税（買掛金）"), std::string::npos)
        << host_.LastMessage();
    EXPECT_EQ(Count("T_仕訳"), 13);
}

TEST_F(MonthEndTaxTest, MissingAccountPostsNothing) {
    AddJournal("240410000001", 1, "2024-04-10", "511", "211", 110000);
    db_->Execute(R"(DELETE FROM "T_勘定科目" WHERE "勘定科目名" = '未払消費税')");
    OpenRecordsets();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_EQ(host_.LastMessage(), "勘定科目に「未払消費税」が登録されていません");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(Count("T_仕訳"), 1);
    EXPECT_EQ(reopens_, 1);
}

// A write that fails half-way leaves the journal as it was.
TEST_F(MonthEndTaxTest, FailedWriteRollsBack) {
    AddJournal("240410000001", 1, "2024-04-10", "511", "211", 110000);
    AddJournal("240510000001", 1, "2024-05-10", "511", "211", 110000);
    db_->Execute(R"(CREATE TRIGGER refuse_may BEFORE INSERT ON "T_仕訳" WHEN NEW."伝票番号" LIKE '2024/05%'
                    BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    journal_->Reopen();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunMonthEndTaxJournal(Context()), 0);
    EXPECT_NE(host_.LastMessage().find("月末消費税仕訳を登録できませんでした"), std::string::npos);
    EXPECT_EQ(Count("T_仕訳"), 2);
}

}  // namespace
}  // namespace zorv
