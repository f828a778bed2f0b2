#include "books/form14.h"

#include <gtest/gtest.h>

#include "books_fixture.h"
#include "platform/ui/shown_watch.h"
#include "platform/text/cp932.h"
#include "shell/nothing_to_print.h"
#include "shell/shared_routines.h"
#include "test_text.h"

namespace zorv {
namespace {

using testing::BooksTest;
using testing::JournalRow;
using namespace zorv::testing;

class Form14Test : public BooksTest {};

TEST_F(Form14Test, CashBookRunsFromTheOpeningBalanceByTheCashSide) {
    SetCashOpening(10000);
    Add({{"2024-04-01", "111", "411", 5000, "現金売上", "山田商事"},
         {"2024-04-01", "121", "411", 8000, "掛売上"},  // no cash: not in the book
         {"2024-04-01", "611", "111", 3000, "給与"},
         {"2024-04-02", "111", "121", 1000, "回収", "", "0001", "0001001", true}});
    Form14& f = OpenForm14();
    auto lines = Items(f.List1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(12, ' ') + " " + Fit("前期より繰り越し", 39) + " " +
                            std::string(63, ' ') + " " + Right("10,000", 14));
    EXPECT_EQ(lines[1], "24/04/01(月) " + Fit("現金売上", 36) + " " + Fit("山田商事", 17) + "   " +
                            Fit("売上", 15) + "  " + Right("5,000", 14) + " " + kDash + " " +
                            Right("15,000", 14) + "  " + std::string(14, ' ') + " " + std::string(14, ' '));
    // Same date: blanks; money out shows the debit account as counter account.
    EXPECT_EQ(lines[2], std::string(12, ' ') + " " + Fit("給与", 36) + " " + std::string(17, ' ') + "   " +
                            Fit("給与手当", 15) + "  " + kDash + " " + Right("3,000", 14) + " " +
                            Right("12,000", 14) + "  " + std::string(29, ' '));
    // A closing row of the cash account is in the book, with its bank.
    EXPECT_EQ(Cols(lines[3], 0, 13), "24/04/02(火) ");
    EXPECT_EQ(Cols(lines[3], 117), Right("13,000", 14) + "  " + Fit("みずほ", 14) + " " + Fit("東京", 14));
    EXPECT_EQ(Utf8ToCp932(lines[3]).size(), Utf8ToCp932(lines[2]).size());
    EXPECT_FALSE(Shared().EditEnabled);
}

// A row with cash on both sides shows both amounts and moves the balance by their difference,
// as the totals pass counts it: the book ends where the cash account's period-end balance does.
TEST_F(Form14Test, CashOnBothSidesMovesTheBookByTheDifference) {
    SetCashOpening(10000);
    Add({{"2024-04-01", "111", "111", 700, "両替", "", "", "", false, 500}});
    Form14& f = OpenForm14();
    auto lines = Items(f.List1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Cols(lines[1], 87, 44), Right("700", 14) + " " + Right("500", 14) + " " + Right("10,200", 14));
}

TEST_F(Form14Test, AmountsAndBalancesAreNeverCut) {
    SetCashOpening(1000000000);
    Add({{"2024-04-01", "611", "111", -2147483648LL, "戻し"},
         {"2024-04-02", "611", "111", 2147483647LL, "支払"}});
    Form14& f = OpenForm14();
    auto lines = Items(f.List1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Cols(lines[1], 87, 44), kDash + " " + "-2,147,483,648" + " " + Right("3,147,483,648", 14));
    EXPECT_EQ(Cols(lines[2], 87, 44), kDash + " " + " 2,147,483,647" + " " + Right("1,000,000,001", 14));

    PrintBooks(f, {0});
    auto page = printer_.PageLines(1);
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[1], std::string(10 + 12, ' ') + " " + Fit("前期より繰り越し", 19) + " " +
                           std::string(47, ' ') + " " + Right("1,000,000,000", 14));
    EXPECT_EQ(Cols(page[2], 10 + 51, 44), kDash + " -2,147,483,648 " + Right("3,147,483,648", 14));
}

TEST_F(Form14Test, CashBookPrintBreaksAfterSeventyEightRows) {
    Add(std::vector<JournalRow>(79, {"2024-04-01", "111", "411", 100, "売上"}));
    Form14& f = OpenForm14();
    PrintBooks(f, {0});
    EXPECT_EQ(host_.Messages().back().text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "現金出納帳");
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    auto first = printer_.PageLines(1);
    auto second = printer_.PageLines(2);
    ASSERT_EQ(first.size(), 80u);  // header, opening line, 78 rows
    EXPECT_EQ(first[0], "          【テスト商店】 会計 現金出納帳     2024/09/04(水) 13:07    ページ   1 ");
    EXPECT_TRUE(first[2].starts_with("          24/04/01(月) 売上"));
    EXPECT_TRUE(first[79].starts_with(std::string(22, ' ')));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].ends_with("    ページ   2 "));
    EXPECT_TRUE(second[1].ends_with(Right("7,900", 14) + " " + std::string(19, ' ')));
}

TEST_F(Form14Test, CashBookPrintTurnsThePageWhenThePaperIsFull) {
    Add(std::vector<JournalRow>(79, {"2024-04-01", "111", "411", 100, "売上"}));
    RecordingPrinter a4;  // A4 holds fewer lines than the line counter allows
    host_.SetPrinter(a4);
    Form14& f = OpenForm14();
    PrintBooks(f, {0});
    ASSERT_EQ(a4.pagesPerJob(), std::vector<int>{2});
    ExpectAllOnThePaper(a4, kA4Height);
    auto first = a4.PageLines(1), second = a4.PageLines(2);
    EXPECT_LT(first.size(), 80u);
    EXPECT_EQ(first.size() - 2 + second.size() - 1, 79u);  // every row printed once
    EXPECT_TRUE(second[0].ends_with("    ページ   2 "));
    EXPECT_TRUE(second.back().ends_with(Right("7,900", 14) + " " + std::string(19, ' ')));
}

TEST_F(Form14Test, EmptyCashBookShowsNothing) {
    Form14& f = OpenForm14();
    EXPECT_EQ(f.List1.ListCount(), 0);
}

TEST_F(Form14Test, CaptionAndCustomerCombo) {
    db_->Execute(R"(UPDATE "会計設定" SET "事業所名" = '')");
    Form14& f = OpenForm14();
    EXPECT_EQ(f.Caption(), " 第1期　会計 管理（現金出納帳他）");
    EXPECT_EQ(Items(f.Combo1), (std::vector<std::string>{"山田商事", "O'Brien商店"}));
    EXPECT_EQ(f.Combo1.Text(), "");
}

class BankBooksTest : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        AddAccount("113", "当座預金", "資産の部", "流動資産", "現金預金", 0);
        db_->Execute(
            R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', 'りそな', 1))");
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                        VALUES ('0005', '0005010', '中央', 1), ('0001', '0001002', '新宿', 1))");
    }
};

TEST_F(BankBooksTest, FourAccountsShownAndEveryBalanceStored) {
    AddBankAccount("0001", "0001001", "普通預金", 1234567);
    AddBankAccount("0001", "0001001", "当座預金", 0);
    AddBankAccount("0005", "0005010", "普通預金", 500);
    AddBankAccount("0001", "0001002", "普通預金", 0);
    AddBankAccount("0005", "0005010", "当座預金", 100);  // the fifth: not shown, but stored
    Add({{"2024-04-05", "611", "113", 40, "小切手", "", "0005", "0005010"},
         {"2024-04-01", "112", "411", 10000, "入金", "山田商事", "0001", "0001001"},
         {"2024-04-01", "611", "112", 3000, "振込", "", "0001", "0001001"},
         {"2024-04-02", "113", "111", 2000, "預入", "", "0001", "0001001"},
         {"2024-04-03", "121", "411", 700, "売上", "", "0001", "0001001"},  // names no deposit account
         {"2024-04-02", "112", "111", 50, "預入", "", "0005", "0005010"}});
    Form14& f = OpenForm14();
    EXPECT_EQ(StoredBankBalances(), (std::vector<long long>{1241567, 2000, 550, 0, 60}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.List2[i].Visible()) << i;
    EXPECT_EQ(f.Label4[0].Caption(), "みずほ 東京");
    EXPECT_EQ(f.Label5[1].Caption(), "当座預金");
    EXPECT_EQ(f.Label6[0].Caption(), "期首残高：  1,234,567円");
    EXPECT_EQ(f.Label7[0].Caption(), "現在残高：   1,241,567円");
    EXPECT_EQ(f.Label7[3].Caption(), "現在残高：           0円");

    auto a0 = Items(f.List2[0]);
    ASSERT_EQ(a0.size(), 3u);
    EXPECT_EQ(a0[0], std::string(48, ' ') + "期首残高" + std::string(64, ' ') + Right("1,234,567", 14));
    EXPECT_EQ(a0[1], "24/04/01(月) " + Fit("入金", 34) + " " + Fit("山田商事", 20) + " " + Fit("売上", 16) +
                         " " + Right("10,000", 14) + " " + kDash + "     " + Right("1,244,567", 14));
    EXPECT_EQ(a0[2], std::string(12, ' ') + " " + Fit("振込", 34) + " " + std::string(20, ' ') + " " +
                         Fit("給与手当", 16) + " " + kDash + " " + Right("3,000", 14) + "     " +
                         Right("1,241,567", 14));
    EXPECT_EQ(f.List2[1].ListCount(), 2);
    EXPECT_EQ(f.List2[2].ListCount(), 2);
    EXPECT_EQ(f.List2[3].ListCount(), 1);

    // On paper: a section per account with lines, in the screen's order, ending on the
    // screen's balance; two accounts at one branch print apart.
    PrintBooks(f, {1});
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{3});
    auto p1 = printer_.PageLines(1);
    ASSERT_EQ(p1.size(), 5u);
    EXPECT_EQ(p1[0], "          【テスト商店】 会計 取引銀行     2024/09/04(水) 13:07    ページ   1 ");
    EXPECT_EQ(p1[1], "          みずほ 東京 普通預金");
    EXPECT_EQ(p1[2], std::string(10 + 12 + 1 + 19 + 1, ' ') + Fit("期首残高", 20) + std::string(17 + 31, ' ') +
                         Right("1,234,567", 14));
    EXPECT_EQ(p1[4], std::string(10, ' ') + std::string(12, ' ') + " " + Fit("振込", 19) + " " +
                         std::string(20, ' ') + " " + Fit("給与手当", 16) + " " + kDash + " " +
                         Right("3,000", 14) + " " + Right("1,241,567", 14));
    auto p2 = printer_.PageLines(2);
    EXPECT_EQ(p2[0], p1[0]);
    EXPECT_EQ(p2[1], "          みずほ 東京 当座預金");
    EXPECT_TRUE(p2[2].ends_with("期首残高" + std::string(29 + 31, ' ') + Right("0", 14)));
    EXPECT_TRUE(p2.back().ends_with(Right("2,000", 14)));
    EXPECT_TRUE(printer_.PageLines(3).back().ends_with(Right("550", 14)));
}

// A row of an older build with the deposit account on both sides (8,000 / 6,000 on 普通預金)
// shows both amounts and moves the bank book by their difference, as the cash book and the
// ledger do: the book, its print, the stored 現残高 and the ledger all end at one balance.
TEST_F(BankBooksTest, ADepositOnBothSidesMovesTheBookByTheDifference) {
    AddBankAccount("0001", "0001001", "普通預金", 10000);
    SetOpening("112", 10000);
    Add({{"2024-04-01", "112", "112", 8000, "振替", "", "0001", "0001001", false, 6000},
         {"2024-04-02", "611", "112", 1000, "振込", "", "0001", "0001001"}});
    Form14& f = OpenForm14();
    auto lines = Items(f.List2[0]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with(Fit("普通預金", 16) + " " + Right("8,000", 14) + " " + Right("6,000", 14) +
                                   "     " + Right("12,000", 14)))
        << lines[1];
    EXPECT_TRUE(lines[2].ends_with(Right("11,000", 14)));
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{11000});
    PrintBooks(f, {1});
    auto page = printer_.PageLines(1);
    ASSERT_EQ(page.size(), 5u);
    EXPECT_TRUE(page[3].ends_with(Right("8,000", 14) + " " + Right("6,000", 14) + " " + Right("12,000", 14)))
        << page[3];
    EXPECT_TRUE(page[4].ends_with(Right("11,000", 14)));

    Form33& ledger = OpenForm33();
    for (int i = 0; i < ledger.List2.ListCount(); ++i)
        if (ledger.List2.List(i) == "普通預金") ledger.List2.UserSelect(i);
    ASSERT_EQ(ledger.List1.ListCount(), 3);
    EXPECT_EQ(Cols(ledger.List1.List(2), 117, 14), Right("11,000", 14));
}

// With no bank line in the journal the current balances are not shown; 現残高 is the opening.
TEST_F(BankBooksTest, NoBankLinesLeaveTheCurrentBalanceEmpty) {
    AddBankAccount("0001", "0001001", "普通預金", 500);
    Add({"2024-04-01", "111", "411", 100, "現金売上"});
    Form14& f = OpenForm14();
    EXPECT_EQ(f.Label6[0].Caption(), "期首残高：        500円");
    EXPECT_EQ(f.Label7[0].Caption(), "");
    EXPECT_EQ(f.List2[0].ListCount(), 1);
    EXPECT_EQ(StoredBankBalances(), (std::vector<long long>{500}));
}

TEST_F(BankBooksTest, AccountWithoutAKindTakesNoLines) {
    AddBankAccount("0001", "0001001", "", 100);
    AddBankAccount("0001", "0001001", "普通預金", 0);
    // The credit code is missing from the chart: the line's credit account has no name.
    Add({"2024-04-01", "112", "999", 500, "入金", "", "0001", "0001001"});
    Form14& f = OpenForm14();
    EXPECT_EQ(f.List2[0].ListCount(), 1);
    EXPECT_EQ(f.List2[1].ListCount(), 2);
    EXPECT_EQ(StoredBankBalances(), (std::vector<long long>{100, 500}));
    PrintBooks(f, {1});
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    EXPECT_EQ(printer_.PageLines(1)[1], "          みずほ 東京 普通預金");
}

TEST_F(BankBooksTest, SectionBreaksAfterSixtyFiveLinesWithoutANewHeader) {
    AddBankAccount("0001", "0001001", "普通預金", 0);
    Add(std::vector<JournalRow>(70, {"2024-04-01", "112", "411", 1, "入金", "", "0001", "0001001"}));
    Form14& f = OpenForm14();
    EXPECT_EQ(f.List2[0].ListCount(), 71);
    EXPECT_FALSE(f.List2[1].Visible());
    EXPECT_EQ(f.Label4[1].Caption(), "");
    PrintBooks(f, {1});
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    EXPECT_EQ(printer_.PageLines(1).size(), 3u + 65u);  // header, account line, opening line, 65 lines
    auto p2 = printer_.PageLines(2);
    ASSERT_EQ(p2.size(), 5u);
    EXPECT_TRUE(p2.back().ends_with(Right("70", 14)));
}

TEST_F(BankBooksTest, ExtremeBalancesShownWhole) {
    AddBankAccount("0001", "0001001", "普通預金", -2147483648LL);
    Add({"2024-04-01", "611", "112", 1000000000, "支払", "", "0001", "0001001"});
    testing::ShownWatch watch(host_);
    windows_->setObserver(&watch);
    Form14& f = OpenForm14();
    windows_->setObserver(nullptr);
    EXPECT_EQ(f.Label6[0].Caption(), "期首残高：-2,147,483,648円");
    EXPECT_EQ(f.Label7[0].Caption(), "現在残高：-3,147,483,648円");
    EXPECT_TRUE(f.List2[0].List(0).ends_with("-2,147,483,648"));
    EXPECT_TRUE(f.List2[0].List(1).ends_with(" -3,147,483,648"));
    // The stored balance cannot hold it: the account keeps its value and the user is told,
    // over the window once it stands.
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{0});
    EXPECT_NE(host_.LastMessage().find("現残高"), std::string::npos);
    EXPECT_EQ(watch.saidBeforeShown, std::vector<std::size_t>{0});
}

// A print with nothing to print says why before any question (a beep and an OK box) and sends
// nothing to the printer: no box ticked, only the books shown on screen alone, or books without
// a line of the period. With something to print beside them, the screen-only books are still
// told of and the print asks and prints.
TEST_F(BankBooksTest, NothingToPrintIsSaidBeforeAnyQuestion) {
    const std::string choose =
        "印刷する帳票が選択されていません\n「帳票印刷」の現金出納帳、取引銀行から、印刷する帳票にチェックを付けてください";
    const std::string screenOnly =
        "仕入高／買掛金勘定、売上／売掛金勘定、取引先別仕訳は画面表示のみで、印刷はされません";
    const std::string noCash = "当期の現金の仕訳がないため、印刷する現金出納帳がありません";
    const std::string noBank = "取引銀行が登録されていないため、印刷する取引銀行の出納帳がありません";
    const std::string noBankLine = "当期の取引銀行の入出金がないため、印刷する取引銀行の出納帳がありません";
    const JournalRow sale{"2024-04-01", "121", "411", 100, "掛売上"};  // neither cash nor a bank
    const JournalRow otherBank{"2024-04-01", "112", "411", 100, "入金", "", "0001", "0001002"};
    struct Case {
        const char* name;
        bool bankAccount;  // みずほ 東京 普通預金
        std::vector<JournalRow> rows;
        std::vector<int> ticks;
        std::string message;
    };
    const Case cases[] = {
        {"nothing ticked", true, {sale}, {}, choose},
        {"ticked and unticked", true, {sale}, {0, 0}, choose},
        {"screen-only books alone", true, {sale}, {2, 3, 4}, screenOnly},
        {"no cash line", true, {sale}, {0}, noCash},
        {"no bank account", false, {sale}, {1}, noBank},
        {"no line of the bank account", true, {sale, otherBank}, {1}, noBankLine},
        {"everything empty", true, {sale}, {0, 1, 3}, noCash + "\n" + noBankLine + "\n" + screenOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_取引銀行")");
        if (c.bankAccount) AddBankAccount("0001", "0001001", "普通預金", 500);
        Add(c.rows);
        Form14& f = OpenForm14();
        f.SSTab1.UserSelectTab(6);
        for (int box : c.ticks) f.Check1[box].UserClick();
        host_.ClearRecord();
        f.Command1[0].UserClick();  // no answer queued: no question may be asked
        ExpectNothingToPrintSaid(host_, printer_, c.message);
    }

    // A bank book beside an empty cash book and a screen-only book: told, asked, printed.
    windows_->UnloadAll();
    windows_->Collect();
    Add({"2024-04-02", "112", "411", 300, "入金", "", "0001", "0001001"});
    Form14& f = OpenForm14();
    host_.ClearRecord();
    PrintBooks(f, {0, 1, 4});
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(host_.Messages()[0].text, screenOnly);
    EXPECT_EQ(host_.Messages()[0].title, "現金出納帳");
    EXPECT_EQ(host_.Messages()[1].text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.BeepCount(), 0);
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    EXPECT_NE(printer_.PageLines(1)[0].find("会計 取引銀行"), std::string::npos);
}

}  // namespace
}  // namespace zorv
