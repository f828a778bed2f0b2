/*
 * Checks the books window's class sub-ledgers and partner journal line by line against rows posted
 * in SetUp. The fixture adds the account 212, gives two partners their details and posts five
 * rows; each test opens Form14 and compares list lines with expected strings built column by
 * column from Fit, Right, Blank and Cols. The table-driven tests rebuild the window manager for
 * each case, so that every case opens a new window on the changed database. Middle and Entry cut
 * out and build the counter, 借方, 貸方 and balance columns that most checks compare.
 */
#include <gtest/gtest.h>

#include "books/form14.h"
#include "platform/text/format.h"
#include "books_fixture.h"
#include "test_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Adds 未払金 (212) as a second liability, partner details for the label checks, and rows on
// payables, receivables, sales and purchases.
class SubLedgersTest : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        AddAccount("212", "未払金", "負債の部", "流動負債", "他流動負債", 1);
        // 山田商事 gets rank, closing day, payment day and trade content, which the customer journal's
        // four labels show.
        db_->Execute(
            R"(UPDATE "T_取引先" SET "取引先ランク" = 'A', "締日" = 20, "支払日" = 30, "取引内容" = '卸売'
                        WHERE "取引先名" = '山田商事')");
        // O'Brien商店's closing and payment days become NULL to check that they show as empty
        // labels; the apostrophe is doubled inside the SQL literal.
        db_->Execute(
            R"(UPDATE "T_取引先" SET "締日" = NULL, "支払日" = NULL WHERE "取引先名" = 'O''Brien商店')");
        // A credit purchase, payables paid in cash and moved to 未払金, then a credit sale and its
        // collection through bank 0001/0001001 on the same date.
        Add({{"2024-04-01", "511", "211", 1000, "掛仕入", "O'Brien商店"},
             {"2024-04-02", "211", "111", 300, "買掛金支払"},
             {"2024-04-03", "211", "212", 200, "未払金へ振替"},
             {"2024-04-04", "121", "411", 5000, "掛売上", "山田商事"},
             {"2024-04-04", "112", "121", 2000, "売掛金回収", "山田商事", "0001", "0001001"}});
    }
    // Form14 on its customer tab with the customer's journal listed.
    Form14& OpenCustomerJournal(const std::string& customer) {
        Form14& f = OpenForm14();
        f.SSTab1.UserSelectTab(5);
        f.Combo1.UserEdit(customer);
        f.Command1[2].UserClick();
        return f;
    }
    // The counter account, 借方, 貸方 and balance columns of a sub-ledger line.
    static std::string Middle(const std::string& line) { return Cols(line, 70, 61); }
    // 61 bytes in all: 15 for the counter, two blanks, then three right-aligned 14-byte amounts
    // each after a blank; an empty amount prints as 14 hyphens (kDash). Middle cuts exactly these
    // 61 bytes from byte 70.
    static std::string Entry(const std::string& counter, const std::string& debit, const std::string& credit,
                             const std::string& balance) {
        return Fit(counter, 15) + "  " + (debit.empty() ? kDash : Right(debit, 14)) + " " +
               (credit.empty() ? kDash : Right(credit, 14)) + " " + Right(balance, 14);
    }
};

TEST_F(SubLedgersTest, EachClassListTakesItsLinesAndRunsItsBalance) {
    Form14& f = OpenForm14();
    auto purchases = Items(f.List3[0]);
    ASSERT_EQ(purchases.size(), 1u);
    // Date with weekday, description in 40 bytes, partner in 13, the middle columns, then two
    // blank 14-byte bank columns because the row has no bank.
    EXPECT_EQ(purchases[0], "24/04/01(月) " + Fit("掛仕入", 40) + " " + Fit("O'Brien商店", 13) + "   " +
                                Entry("買掛金", "1,000", "", "1,000") + " " + Blank(14) + "  " + Blank(14));

    // Payables rise with 買掛金 on the credit side and fall with it on the debit side, also
    // when the other side is another liability of its class. The list opens with the
    // opening balance, here 0.
    auto payables = Items(f.List3[3]);
    // The opening line plus the three rows touching 211; the balance runs 0 + 1,000 = 1,000, then
    // 1,000 − 300 = 700, then 700 − 200 = 500.
    ASSERT_EQ(payables.size(), 4u);
    EXPECT_EQ(Middle(payables[1]), Entry("仕入", "", "1,000", "1,000"));
    EXPECT_EQ(Middle(payables[2]), Entry("現金", "300", "", "700"));
    EXPECT_EQ(Middle(payables[3]), Entry("未払金", "200", "", "500"));

    auto sales = Items(f.List3[1]);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(Middle(sales[0]), Entry("売掛金", "", "5,000", "5,000"));

    auto receivables = Items(f.List3[2]);
    ASSERT_EQ(receivables.size(), 3u);
    EXPECT_EQ(Middle(receivables[1]), Entry("売上", "5,000", "", "5,000"));
    // Both receivable rows fall on 2024-04-04, so the second leaves its 13-byte date column blank.
    EXPECT_EQ(Cols(receivables[2], 0, 13), Blank(13));  // same date
    // A row with a bank carries the bank and branch names in two 14-byte columns after the
    // balance.
    EXPECT_EQ(Cols(receivables[2], 70),
              Entry("普通預金", "", "2,000", "3,000") + " " + Fit("みずほ", 14) + "  " + Fit("東京", 14));
}

TEST_F(SubLedgersTest, CustomerJournalListsTheCustomersLinesWithItsLabels) {
    Form14& f = OpenCustomerJournal("山田商事");
    EXPECT_EQ(f.Label9[1].Caption(), "ランク：A");
    EXPECT_EQ(f.Label9[2].Caption(), "締日：20日");
    EXPECT_EQ(f.Label9[3].Caption(), "支払日：30日後");
    EXPECT_EQ(f.Label9[4].Caption(), "取引内容：卸売");
    auto lines = Items(f.List4);
    // The heading line, the sale and the collection; the O'Brien purchase is not this customer's.
    ASSERT_EQ(lines.size(), 3u);
    // The first line says what the balance counts: the period's lines from 0, without what the
    // customer owed from the last period.
    EXPECT_EQ(lines[0], Blank(13) + Fit("当期の仕訳のみ（前期からの残高を含まず０から）", 54) + Blank(32) +
                            Right("0", 14));
    EXPECT_EQ(lines[1], "24/04/04(木) " + Fit("掛売上", 36) + "   " + Entry("売上", "5,000", "", "5,000") +
                            " " + Blank(14) + "  " + Blank(14));
    EXPECT_EQ(Cols(lines[2], 52, 61), Entry("普通預金", "", "2,000", "3,000"));

    // Null closing day and payment term count as none; a name with an apostrophe is found.
    f.Combo1.UserEdit("O'Brien商店");
    f.Command1[2].UserClick();
    EXPECT_EQ(f.Label9[1].Caption(), "");
    EXPECT_EQ(f.Label9[2].Caption(), "");
    EXPECT_EQ(f.Label9[3].Caption(), "");
    EXPECT_EQ(f.Label9[4].Caption(), "取引内容：");
    // The heading line and the single purchase row.
    EXPECT_EQ(f.List4.ListCount(), 2);

    // A typed name that is no customer: no labels, its lines all the same.
    Add({"2024-04-06", "111", "411", 10, "現金売上", "飛込客"});
    f.Combo1.UserEdit("飛込客");
    f.Command1[2].UserClick();
    EXPECT_EQ(f.Label9[4].Caption(), "");
    EXPECT_EQ(f.List4.ListCount(), 2);
}

TEST_F(SubLedgersTest, ReceivablesAndPayablesRunFromTheirOpeningBalanceToThePeriodEnd) {
    struct Case {
        const char* name;
        bool clearJournal;
        std::vector<std::pair<std::string, long long>> openings;
        std::vector<JournalRow> rows;
    };
    const Case cases[] = {
        {"no opening balance: the lists open with 0, as the cash book", false, {}, {}},
        {"opening balances, a receivable of the last period collected",
         false,
         {{"121", 330000}, {"211", 88000}},
         {{"2024-04-01", "112", "121", 330000, "前期売掛金回収", "", "0001", "0001001"}}},
        {"a closing entry counts, as in the period-end balance",
         false,
         {{"121", 1000}},
         {{"2025-03-31", "811", "121", 700, "貸倒", "", "", "", true}}},
        {"a note received for a receivable leaves the receivables as they were",
         false,
         {{"121", 1000}, {"122", 400}},
         {{"2024-05-01", "122", "121", 2500, "手形受取"}}},
        {"opening balances without any line: the opening line alone", true, {{"121", 50000}, {"211", 7000}}, {}},
        {"nothing at all: empty lists", true, {}, {}},
    };
    // A second 売上債権 account, so the receivables list takes both 121 and 122; the note case moves
    // 2,500 from 121 to 122 and the list's net change is 2,500 − 2,500 = 0.
    AddAccount("122", "受取手形", "資産の部", "流動資産", "売上債権", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window manager for each case, so Form14 is built again and reads the database as
        // this case left it.
        windows_.reset();
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form14", MakeForm14);
        // Openings are reset each case, but rows stay unless clearJournal; expected values are
        // summed from the file, so rows left by earlier cases count too.
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 0)");
        if (c.clearJournal) db_->Execute(R"(DELETE FROM "T_仕訳")");
        for (const auto& [code, amount] : c.openings) SetOpening(code, amount);
        Add(c.rows);

        struct List {
            int index;
            const char* field;  // of the chart: the list's accounts hold `word` in it
            const char* word;
            int sign;  // 1: a debit-side list, -1: a credit-side one
        };
        // List 2 takes accounts whose 小分類 is 売上債権 on the debit side; list 3 takes those named 買掛金
        // on the credit side.
        const List lists[] = {{2, "小分類", "売上債権", 1}, {3, "勘定科目名", "買掛金", -1}};
        // The list's accounts, their opening balance, their lines and their balance at the
        // period's end, summed from the file.
        auto sum = [&](const List& l, const std::string& select) {
            // Opening sums 期首残高 over the list's accounts in use only; debits and credits sum the
            // rows on each side of any listed account.
            const std::string accounts =
                R"((SELECT "勘定科目コード" FROM "T_勘定科目" WHERE )" + QuoteName(l.field) + " = ?)";
            const std::string opening = R"((SELECT coalesce(sum("期首残高"), 0) FROM "T_勘定科目" WHERE "適用" <> 0 AND )" +
                                        QuoteName(l.field) + " = ?)";
            const std::string debits = R"((SELECT coalesce(sum("入金"), 0) FROM "T_仕訳" WHERE "借方コード" IN )" + accounts + ")";
            const std::string credits = R"((SELECT coalesce(sum("出金"), 0) FROM "T_仕訳" WHERE "貸方コード" IN )" + accounts + ")";
            const std::string rows = R"((SELECT count(*) FROM "T_仕訳" WHERE "借方コード" IN )" + accounts +
                                     R"( OR "貸方コード" IN )" + accounts + ")";
            if (select == "opening") return db_->QueryValue("SELECT " + opening, {l.word}).Int64();
            if (select == "rows") return db_->QueryValue("SELECT " + rows, {l.word, l.word}).Int64();
            // Period end = opening + sign × (debits − credits); parameters follow the
            // placeholders: the word for opening, the sign, then the word for each subquery. For
            // 121 alone, opening 1,000 and a credit of 700 give 1,000 + 1 × (0 − 700) = 300.
            return db_->QueryValue("SELECT " + opening + " + ? * (" + debits + " - " + credits + ")",
                                   {l.word, l.sign, l.word, l.word})
                .Int64();
        };
        Form14& f = OpenForm14();
        for (const List& l : lists) {
            SCOPED_TRACE(l.word);
            auto items = Items(f.List3[l.index]);
            std::int64_t openingBalance = sum(l, "opening");
            std::int64_t rows = sum(l, "rows");
            // Neither rows nor an opening balance: the list stays empty, as in the last case.
            if (rows == 0 && openingBalance == 0) {
                EXPECT_TRUE(items.empty());
                continue;
            }
            // One line per row under the opening line.
            ASSERT_EQ(items.size(), static_cast<size_t>(rows + 1));
            EXPECT_EQ(items[0], Blank(13) + Fit("前期より繰り越し", 72) + Blank(32) +
                                    Right(Format(openingBalance, kAmount), 14));
            // The last line's balance stands in the 14 bytes from byte 117.
            EXPECT_EQ(Cols(items.back(), 117, 14), Right(Format(sum(l, "period end"), kAmount), 14));
        }
    }
}

TEST_F(SubLedgersTest, PartnerJournalRunsWhatStandsOpenWithThePartner) {
    struct Case {
        const char* name;
        std::string chart;  // a change of the chart before the window opens
        std::vector<JournalRow> rows;
        std::vector<std::vector<std::string>> lines;  // counter, 借方, 貸方, balance
    };
    // Shared by the first three cases, which must give the same two lines whatever accounts are in
    // use.
    const JournalRow sale{"2024-05-12", "121", "411", 363000, "Webサイトデザイン料", "青空"};
    const JournalRow receipt{"2024-06-10", "112", "121", 363000, "売掛金入金", "青空", "0001", "0001001"};
    const std::vector<std::vector<std::string>> billedAndPaid = {{"売上", "363,000", "", "363,000"},
                                                                 {"普通預金", "", "363,000", "0"}};
    // In the net case the purchase opens 50,000 owed, the sale lowers it to 30,000, the offset
    // shows 20,000 on both sides and leaves 30,000, and the payment brings it to 0; account 999
    // has no name in the chart, so its counter is blank and the balance turns −600.
    const Case cases[] = {
        {"a customer billed and paid", "", {sale, receipt}, billedAndPaid},
        {"the same whatever the first account in use",
         R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" IN ('111', '112', '121'))",
         {sale, receipt},
         billedAndPaid},
        {"the same without any account in use", R"(UPDATE "T_勘定科目" SET "適用" = 0)", {sale, receipt}, billedAndPaid},
        {"a supplier billed and paid",
         "",
         {{"2024-05-01", "511", "211", 88000, "掛仕入", "青空"},
          {"2024-05-31", "211", "112", 88000, "買掛金支払", "青空", "0001", "0001001"}},
         {{"仕入", "", "88,000", "88,000"}, {"普通預金", "88,000", "", "0"}}},
        {"lines on neither show both amounts and leave the balance",
         "",
         {{"2024-05-01", "111", "411", 10000, "現金売上", "青空"},
          {"2024-05-02", "611", "112", 600, "手数料", "青空", "0001", "0001001"},
          {"2024-05-03", "121", "411", 1000, "掛売上", "青空"}},
         {{"売上", "10,000", "10,000", "0"}, {"給与手当", "600", "600", "0"}, {"売上", "1,000", "", "1,000"}}},
        {"a supplier that buys from us: what is owed to it, net",
         "",
         {{"2024-05-01", "511", "211", 50000, "掛仕入", "青空"},
          {"2024-05-02", "121", "411", 20000, "掛売上", "青空"},
          {"2024-05-03", "211", "121", 20000, "相殺", "青空"},
          {"2024-05-31", "211", "112", 30000, "買掛金支払", "青空", "0001", "0001001"}},
         {{"仕入", "", "50,000", "50,000"},
          {"売上", "20,000", "", "30,000"},
          {"買掛金", "20,000", "20,000", "30,000"},
          {"普通預金", "30,000", "", "0"}}},
        {"a receipt whose debit account the chart lacks",
         "",
         {{"2024-05-01", "999", "121", 600, "回収", "青空"}},
         {{"", "", "600", "-600"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows_.reset();
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form14", MakeForm14);
        // Each case starts from an empty journal with every account in use, before its own chart
        // change.
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1)");
        if (!c.chart.empty()) db_->Execute(c.chart);
        Add(c.rows);
        Form14& f = OpenCustomerJournal("青空");
        auto lines = Items(f.List4);
        // One line per row under the heading line.
        ASSERT_EQ(lines.size(), c.lines.size() + 1);  // under the first line, which says it starts at 0
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(Cols(lines[i + 1], 52, 61),
                      Entry(c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3]))
                << "line " << i;
    }
}

}  // namespace
}  // namespace zorv
