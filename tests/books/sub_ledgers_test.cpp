#include <gtest/gtest.h>

#include "books/form14.h"
#include "books_fixture.h"
#include "test_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class SubLedgersTest : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        AddAccount("212", "未払金", "負債の部", "流動負債", "他流動負債", 1);
        db_->Execute(
            R"(UPDATE "T_取引先" SET "取引先ランク" = 'A', "締日" = 20, "支払日" = 30, "取引内容" = '卸売'
                        WHERE "取引先名" = '山田商事')");
        db_->Execute(
            R"(UPDATE "T_取引先" SET "締日" = NULL, "支払日" = NULL WHERE "取引先名" = 'O''Brien商店')");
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
    EXPECT_EQ(purchases[0], "24/04/01(月) " + Fit("掛仕入", 40) + " " + Fit("O'Brien商店", 13) + "   " +
                                Entry("買掛金", "1,000", "", "1,000") + " " + Blank(14) + "  " + Blank(14));

    // Payables rise with 買掛金 on the credit side and fall with it on the debit side, also
    // when the other side is another liability of its class.
    auto payables = Items(f.List3[3]);
    ASSERT_EQ(payables.size(), 3u);
    EXPECT_EQ(Middle(payables[0]), Entry("仕入", "", "1,000", "1,000"));
    EXPECT_EQ(Middle(payables[1]), Entry("現金", "300", "", "700"));
    EXPECT_EQ(Middle(payables[2]), Entry("未払金", "200", "", "500"));

    auto sales = Items(f.List3[1]);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(Middle(sales[0]), Entry("売掛金", "", "5,000", "5,000"));

    auto receivables = Items(f.List3[2]);
    ASSERT_EQ(receivables.size(), 2u);
    EXPECT_EQ(Middle(receivables[0]), Entry("売上", "5,000", "", "5,000"));
    EXPECT_EQ(Cols(receivables[1], 0, 13), Blank(13));  // same date
    EXPECT_EQ(Cols(receivables[1], 70),
              Entry("普通預金", "", "2,000", "3,000") + " " + Fit("みずほ", 14) + "  " + Fit("東京", 14));
}

TEST_F(SubLedgersTest, CustomerJournalListsTheCustomersLinesWithItsLabels) {
    Form14& f = OpenCustomerJournal("山田商事");
    EXPECT_EQ(f.Label9[1].Caption(), "ランク：A");
    EXPECT_EQ(f.Label9[2].Caption(), "締日：20日");
    EXPECT_EQ(f.Label9[3].Caption(), "支払日：30日後");
    EXPECT_EQ(f.Label9[4].Caption(), "取引内容：卸売");
    auto lines = Items(f.List4);
    ASSERT_EQ(lines.size(), 2u);
    // The first account in use (現金) is a debit-side account: rows whose debit account is on
    // the debit side add their 入金.
    EXPECT_EQ(lines[0], "24/04/04(木) " + Fit("掛売上", 36) + "   " + Entry("売上", "5,000", "", "5,000") +
                            " " + Blank(14) + "  " + Blank(14));
    EXPECT_EQ(Cols(lines[1], 52, 61), Entry("売掛金", "2,000", "", "7,000"));

    // Null closing day and payment term count as none; a name with an apostrophe is found.
    f.Combo1.UserEdit("O'Brien商店");
    f.Command1[2].UserClick();
    EXPECT_EQ(f.Label9[1].Caption(), "");
    EXPECT_EQ(f.Label9[2].Caption(), "");
    EXPECT_EQ(f.Label9[3].Caption(), "");
    EXPECT_EQ(f.Label9[4].Caption(), "取引内容：");
    EXPECT_EQ(f.List4.ListCount(), 1);

    // A typed name that is no customer: no labels, its lines all the same.
    Add({"2024-04-06", "111", "411", 10, "現金売上", "飛込客"});
    f.Combo1.UserEdit("飛込客");
    f.Command1[2].UserClick();
    EXPECT_EQ(f.Label9[4].Caption(), "");
    EXPECT_EQ(f.List4.ListCount(), 1);
}

TEST_F(SubLedgersTest, CustomerRowWhoseDebitAccountHasNoSideIsNotTakenAsADebitSideRow) {
    // A collection whose debit code is missing from the chart: its debit account has no side,
    // so under the debit-side rule it lowers the balance by its 出金, as any row whose debit
    // account is not on the debit side.
    Add({"2024-04-05", "999", "121", 600, "回収", "山田商事"});
    Form14& f = OpenCustomerJournal("山田商事");
    auto lines = Items(f.List4);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Cols(lines[2], 52, 61),
              Blank(15) + "  " + kDash + " " + Right("600", 14) + " " + Right("6,400", 14));
}

TEST_F(SubLedgersTest, CustomerJournalWithoutAccountsInUseTakesTheDebitSideRule) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0)");
    Form14& f = OpenCustomerJournal("山田商事");
    ASSERT_EQ(f.List4.ListCount(), 2);
    EXPECT_EQ(Cols(f.List4.List(1), 52, 61), Entry("売掛金", "2,000", "", "7,000"));
}

TEST_F(SubLedgersTest, AnEmptySideOfTheFirstAccountIsTheCreditSideReference) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借貸区分" = NULL WHERE "勘定科目コード" = '111')");
    Form14& f = OpenCustomerJournal("山田商事");
    auto lines = Items(f.List4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Cols(lines[0], 52, 61),
              Fit("売上", 15) + "  " + Right("5,000", 14) + " " + Blank(14) + " " + Right("-5,000", 14));
}

TEST_F(SubLedgersTest, CreditSideReferenceLeavesTheOtherColumnBlank) {
    // Put a credit-side account first among the accounts in use.
    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" IN ('111', '112', '121'))");
    Form14& f = OpenCustomerJournal("山田商事");
    auto lines = Items(f.List4);
    ASSERT_EQ(lines.size(), 2u);
    // Debit accounts on the debit side lower the balance by their 入金; the 貸方 column is blank.
    EXPECT_EQ(Cols(lines[0], 52, 61),
              Fit("売上", 15) + "  " + Right("5,000", 14) + " " + Blank(14) + " " + Right("-5,000", 14));
}

}  // namespace
}  // namespace zorv
