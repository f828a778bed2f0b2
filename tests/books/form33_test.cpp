#include "books/form33.h"

#include <gtest/gtest.h>

#include <deque>

#include "books_fixture.h"
#include "shell/nothing_to_print.h"
#include "shell/window_registry.h"
#include "test_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class Form33Test : public BooksTest {
  protected:
    // Clicks the account's line in the account list.
    void ShowAccount(Form33& f, const std::string& name, int occurrence = 0) {
        for (int i = 0; i < f.List2.ListCount(); ++i)
            if (f.List2.List(i) == name && occurrence-- == 0) {
                f.List2.UserSelect(i);
                return;
            }
        FAIL() << name;
    }
    void Print(Form33& f, int choice) {
        f.Option1[choice].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[1].UserClick();
    }
    // Presses 元帳印刷 with no answer queued: a print that asked its question would fail the test.
    void PrintNothing(Form33& f, int choice) {
        f.Option1[choice].UserClick();
        f.Command1[1].UserClick();
    }
    // The 借方, 貸方 and balance columns of a full ledger line.
    static std::string Amounts(const std::string& line) { return Cols(line, 87, 44); }
    static std::string Amounts(const std::string& debit, const std::string& credit,
                               const std::string& balance) {
        return (debit.empty() ? kDash : Right(debit, 14)) + " " +
               (credit.empty() ? kDash : Right(credit, 14)) + " " + Right(balance, 14);
    }
};

TEST_F(Form33Test, LoadListsTheAccountsInUse) {
    Form33& f = OpenForm33();
    EXPECT_EQ(f.Caption(), "テスト商店 第1期　会計 総勘定元帳");
    EXPECT_EQ(Items(f.List2), (std::vector<std::string>{"現金", "普通預金", "売掛金", "買掛金", "売上",
                                                        "仕入", "給与手当", "固定資産売却益", "諸口"}));
    EXPECT_EQ(f.Label1[0].Caption(), "");
    EXPECT_EQ(f.Label1[1].Caption(), "");
    EXPECT_TRUE(f.Option1[0].Value());
}

TEST_F(Form33Test, DebitSideAccountRunsFromItsOpeningBalanceWithoutClosingRows) {
    SetOpening("111", 100);
    Add({{"2024-04-01", "111", "411", 50, "売上入金", "山田商事"},
         {"2024-04-01", "121", "411", 999, "他の科目"},
         {"2024-04-01", "611", "111", 20, "給与"},
         {"2024-04-02", "111", "111", 7, "両建て"},
         {"2024-04-03", "811", "111", 5, "決算振替", "", "", "", true}});
    Form33& f = OpenForm33();
    ShowAccount(f, "現金");
    EXPECT_EQ(f.Label1[0].Caption(), "111");
    EXPECT_EQ(f.Label1[1].Caption(), "現金");
    auto full = Items(f.List1);
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[0],
              Blank(12) + " " + Fit("前期より繰り越し", 41) + " " + Blank(61) + " " + Right("100", 14));
    EXPECT_EQ(full[1], "24/04/01(月) " + Fit("売上入金", 40) + " " + Fit("山田商事", 13) + "   " +
                           Fit("売上", 15) + "  " + Amounts("50", "", "150") + "  " + Blank(14) + "  " +
                           Blank(14));
    EXPECT_EQ(Cols(full[2], 0, 13), Blank(13));  // another account's row between does not break it
    EXPECT_EQ(Cols(full[2], 70, 15), Fit("給与手当", 15));
    EXPECT_EQ(Amounts(full[2]), Amounts("", "20", "130"));
    // Both sides: both amounts, and the balance moved by their difference, as the totals count it.
    EXPECT_EQ(Amounts(full[3]), Amounts("7", "7", "130"));
    auto shortLines = Items(f.List3);
    ASSERT_EQ(shortLines.size(), 3u);
    EXPECT_EQ(shortLines[0], "24/04/01(月) " + Fit("山田商事", 13) + "   " + Fit("売上", 15) + "  " +
                                 Amounts("50", "", "150") + "  " + Blank(14) + "  " + Blank(14));
}

TEST_F(Form33Test, CreditSideAccountRisesWithItsCredits) {
    SetOpening("411", 100);
    Add({{"2024-04-01", "121", "411", 50, "掛売上"}, {"2024-04-02", "411", "111", 20, "返品"}});
    Form33& f = OpenForm33();
    ShowAccount(f, "売上");
    auto full = Items(f.List1);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(Cols(full[1], 70, 15), Fit("売掛金", 15));
    EXPECT_EQ(Amounts(full[1]), Amounts("", "50", "150"));
    EXPECT_EQ(Cols(full[2], 70, 15), Fit("現金", 15));
    EXPECT_EQ(Amounts(full[2]), Amounts("20", "", "130"));
}

// An account whose 借貸区分 is empty is on the credit side ("any other value"), on screen and
// on paper.
TEST_F(Form33Test, AnAccountWithAnEmptySideRisesWithItsCredits) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借貸区分" = NULL WHERE "勘定科目コード" = '411')");
    SetOpening("411", 100);
    Add({{"2024-04-01", "121", "411", 50, "掛売上"}, {"2024-04-02", "411", "111", 20, "返品"}});
    Form33& f = OpenForm33();
    ShowAccount(f, "売上");
    auto full = Items(f.List1);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(Amounts(full[1]), Amounts("", "50", "150"));
    EXPECT_EQ(Amounts(full[2]), Amounts("20", "", "130"));
    Print(f, 0);
    auto page = printer_.PageLines(1);
    ASSERT_GE(page.size(), 4u);
    EXPECT_TRUE(page[3].ends_with(Right("130", 14))) << page[3];
}

TEST_F(Form33Test, EveryBookTakesTheAmountOfTheSideItReads) {
    // 入金 is the debit side's amount and 出金 the credit side's; here they differ, so a book
    // that read the other side's amount would show it.
    AddBankAccount("0001", "0001001", "普通預金", 0);
    Add({{"2024-04-01", "111", "411", 100, "入", "", "", "", false, 90},
         {"2024-04-02", "611", "111", 70, "出", "", "", "", false, 60},
         {"2024-04-03", "112", "121", 50, "回収", "", "0001", "0001001", false, 40}});
    Form14& books = OpenForm14();
    EXPECT_EQ(Cols(books.List1.List(1), 87, 44), Amounts("100", "", "100"));
    EXPECT_EQ(Cols(books.List1.List(2), 87, 44), Amounts("", "60", "40"));
    EXPECT_TRUE(books.List2[0].List(1).ends_with(Right("50", 14) + " " + kDash + "     " + Right("50", 14)));
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{50});
    EXPECT_EQ(Cols(books.List3[1].List(0), 87, 44), Amounts("", "90", "90"));   // 売上
    EXPECT_EQ(Cols(books.List3[2].List(1), 87, 44), Amounts("", "40", "-40"));  // 売掛金, after its opening line

    Form33& f = OpenForm33();
    ShowAccount(f, "現金");
    EXPECT_EQ(Amounts(f.List1.List(2)), Amounts("", "60", "40"));
    ShowAccount(f, "売上");
    EXPECT_EQ(Amounts(f.List1.List(1)), Amounts("", "90", "90"));
    ShowAccount(f, "給与手当");
    EXPECT_EQ(Amounts(f.List1.List(1)), Amounts("70", "", "70"));
}

TEST_F(Form33Test, AccountWithoutRowsShowsItsOpeningLineAndPrintsNothing) {
    Add({"2024-04-01", "111", "411", 50});
    Form33& f = OpenForm33();
    ShowAccount(f, "仕入");
    EXPECT_EQ(f.List1.ListCount(), 1);
    EXPECT_EQ(f.List3.ListCount(), 0);
    Print(f, 0);
    EXPECT_EQ(printer_.finishedJobs(), 0);
}

TEST_F(Form33Test, TwoAccountsOfOneNameEachShowTheirOwnLedger) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '雑費' WHERE "勘定科目コード" IN ('611', '711'))");
    Add({{"2024-04-01", "611", "111", 10}, {"2024-04-02", "111", "711", 30}});
    Form33& f = OpenForm33();
    ShowAccount(f, "雑費", 1);
    EXPECT_EQ(f.Label1[0].Caption(), "711");
    ASSERT_EQ(f.List1.ListCount(), 2);
    EXPECT_EQ(Amounts(f.List1.List(1)), Amounts("", "30", "30"));
}

TEST_F(Form33Test, PrintedLedgerIncludesClosingRowsAndBreaksAfterSeventyEightLines) {
    SetOpening("111", 1000);
    std::vector<JournalRow> rows(78, {"2024-04-01", "111", "411", 1, "売上"});
    rows.push_back({"2024-04-02", "811", "111", 500, "決算", "", "", "", true});
    Add(rows);
    Form33& f = OpenForm33();
    ShowAccount(f, "現金");
    EXPECT_EQ(f.List1.ListCount(), 79);  // the closing row is not on screen
    Print(f, 0);
    EXPECT_EQ(host_.Messages().back().text, "元帳を印刷します よろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "総勘定元帳");
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    auto p1 = printer_.PageLines(1);
    ASSERT_EQ(p1.size(), 80u);
    EXPECT_EQ(p1[0], "          【テスト商店】 総勘定元帳　現金   2024/09/04(水) 13:07    ページ     1");
    EXPECT_EQ(p1[1], Blank(10 + 12) + " " + Fit("前期より繰り越し", 21) + " " + Blank(61) + " " +
                         Right("1,000", 14));
    EXPECT_EQ(p1[2], Blank(10) + "24/04/01(月) " + Fit("売上", 20) + " " + Blank(13) + "   " +
                         Fit("売上", 15) + "  " + Amounts("1", "", "1,001"));
    auto p2 = printer_.PageLines(2);
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_TRUE(p2[0].ends_with("    ページ     2"));
    EXPECT_TRUE(p2[1].ends_with(Amounts("", "500", "578")));
}

TEST_F(Form33Test, BankLinesStandUnderTheCounterAccount) {
    Add({{"2024-04-01", "112", "411", 10, "入金", "", "0001", "0001001"},
         {"2024-04-02", "112", "411", 20, "入金", "", "0001", ""}});
    Form33& f = OpenForm33();
    ShowAccount(f, "普通預金");
    Print(f, 0);
    auto p1 = printer_.PageLines(1);
    ASSERT_EQ(p1.size(), 6u);
    EXPECT_EQ(p1[3], Blank(60) + Fit("みずほ", 14) + "  " + Fit("東京", 14));
    EXPECT_EQ(p1[5], Blank(60) + Fit("みずほ", 14));
    EXPECT_EQ(Cols(p1[2], 60, 15), Fit("売上", 15));
}

TEST_F(Form33Test, AllLedgersWithAndWithoutPageBreaks) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = 'O''Neil手当' WHERE "勘定科目コード" = '611')");
    db_->Execute(R"(UPDATE "T_勘定科目2" SET "勘定科目名2" = 'O''Neil手当' WHERE "勘定科目コード2" = '611')");
    std::vector<JournalRow> rows(70, {"2024-04-01", "111", "411", 1, "売上"});
    rows.push_back({"2024-04-02", "611", "111", 5, "手当"});
    Add(rows);
    Form33& f = OpenForm33();
    // Three accounts with rows (現金, 売上, O'Neil手当), each on sheets of its own.
    Print(f, 1);
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{3});
    auto p1 = printer_.PageLines(1), p2 = printer_.PageLines(2), p3 = printer_.PageLines(3);
    EXPECT_EQ(p1.size(), 2u + 71u);
    EXPECT_NE(p1[0].find("総勘定元帳　現金"), std::string::npos);
    EXPECT_EQ(p2.size(), 2u + 70u);
    EXPECT_NE(p2[0].find("総勘定元帳　売上"), std::string::npos);
    ASSERT_EQ(p3.size(), 3u);
    EXPECT_NE(p3[0].find("総勘定元帳　O'Neil手当"), std::string::npos);
    EXPECT_TRUE(p3[0].ends_with("ページ     1"));
    EXPECT_TRUE(p3[1].ends_with(Right("0", 14)));

    // Without breaks: 売上's header follows on the first sheet while it fits, and the sheet
    // turns when full, with 売上's page 2 header.
    Print(f, 2);
    ASSERT_EQ(printer_.pagesPerJob(), (std::vector<int>{3, 2}));
    auto q1 = printer_.PageLines(1, 2), q2 = printer_.PageLines(2, 2);
    ASSERT_EQ(q1.size(), 73u + 2u + 4u);
    EXPECT_NE(q1[73].find("総勘定元帳　売上"), std::string::npos);
    EXPECT_TRUE(q1[73].ends_with("ページ     1"));
    EXPECT_NE(q2[0].find("総勘定元帳　売上"), std::string::npos);
    EXPECT_TRUE(q2[0].ends_with("ページ     2"));
    EXPECT_EQ(q2.size(), 1u + 66u + 2u + 1u);  // 売上 goes on, then O'Neil手当 with its header
}

// The ledgers are read from the file when shown and printed: a journal that can no longer be
// read shows a message and leaves the list empty, and a print abandons its job.
TEST_F(Form33Test, AJournalThatCannotBeReadAfterLoadIsReportedAndAbandonsThePrint) {
    Add({{"2024-04-01", "111", "411", 50, "売上入金"}});
    Form33& f = OpenForm33();
    db_->Execute(R"(DROP VIEW "Q_仕訳台帳")");
    ShowAccount(f, "現金");
    EXPECT_EQ(f.List1.ListCount(), 0);
    EXPECT_NE(host_.LastMessage().find("Q_仕訳台帳"), std::string::npos) << host_.LastMessage();
    Print(f, 1);
    EXPECT_EQ(printer_.finishedJobs(), 0);
    EXPECT_TRUE(printer_.runs().empty());
    EXPECT_NE(host_.LastMessage().find("印刷を中止しました"), std::string::npos);
}

// A printer that fails part way: the half job is abandoned and the user told; printing again
// gives the whole print, not the rest of the failed one.
TEST_F(Form33Test, APrintThatFailsPartWayIsAbandonedAndTheNextPrintIsWhole) {
    Add(std::vector<JournalRow>(100, {"2024-04-01", "111", "411", 1, "売上"}));
    Form33& f = OpenForm33();
    Print(f, 2);
    ASSERT_EQ(printer_.finishedJobs(), 1);
    const int pages = printer_.pagesPerJob()[0];
    ASSERT_GE(pages, 3);
    host_.ClearRecord();
    printer_.FailAtPage(2);
    Print(f, 2);
    EXPECT_NE(host_.LastMessage().find("プリンタが応答しません"), std::string::npos) << host_.LastMessage();
    EXPECT_EQ(printer_.abandonedJobs(), 1);
    EXPECT_EQ(printer_.finishedJobs(), 1);
    Print(f, 2);
    ASSERT_EQ(printer_.finishedJobs(), 2);
    EXPECT_EQ(printer_.pagesPerJob()[1], pages);
    EXPECT_EQ(printer_.PageLines(1, 2), printer_.PageLines(1, 1));
}

TEST_F(Form33Test, AllLedgersStayOnA4Paper) {
    std::vector<JournalRow> rows(70, {"2024-04-01", "111", "411", 1, "売上", "", "0001", "0001001"});
    rows.push_back({"2024-04-02", "611", "111", 5, "手当"});
    Add(rows);
    RecordingPrinter a4;
    host_.SetPrinter(a4);
    Form33& f = OpenForm33();
    for (int choice : {1, 2}) {
        Print(f, choice);
        ExpectAllOnThePaper(a4, kA4Height);
    }
    // Both prints hold every row with its bank line: 70 + 70 + 1 rows, 140 bank lines.
    for (int job : {1, 2}) {
        int rows = 0;
        for (int page = 1; page <= a4.pagesPerJob()[job - 1]; ++page)
            for (const std::string& line : a4.PageLines(page, job))
                rows += line.find("総勘定元帳") == std::string::npos &&
                        (line.find("みずほ") != std::string::npos || line.find("手当") != std::string::npos);
        EXPECT_EQ(rows, 140 + 2) << job;  // and the row of 手当 in both 現金's and its own ledger
    }
}

// Early in a period, before any voucher, every account with a balance is shown and printed with
// its opening line: on its own sheet or one after another, as the print choice says; an
// account with neither a balance nor a row of the period prints nothing.
TEST_F(Form33Test, AccountsWithABalancePrintTheirOpeningLineBeforeAnyVoucher) {
    SetOpening("111", 500);
    SetOpening("112", 1200);
    SetOpening("211", 1700);
    struct Case {
        const char* name;
        std::vector<JournalRow> rows;
        std::vector<std::string> printed;  // the accounts printed, each with its last balance
    };
    const Case cases[] = {
        {"no voucher yet", {}, {"現金 500", "普通預金 1,200", "買掛金 1,700"}},
        {"one voucher", {{"2025-01-10", "121", "411", 300}},
         {"現金 500", "普通預金 1,200", "売掛金 300", "買掛金 1,700", "売上 300"}},
    };
    std::deque<RecordingPrinter> printers;  // one for each case, tall as printer_
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows_->UnloadAll();
        windows_->Collect();
        RecordingPrinter& printer = printers.emplace_back(566.9, 1400);
        host_.SetPrinter(printer);
        host_.ClearRecord();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        Add(c.rows);
        Form33& f = OpenForm33();
        ShowAccount(f, "普通預金");
        ASSERT_EQ(Items(f.List1).size(), 1u);
        EXPECT_TRUE(f.List1.List(0).ends_with(Right("1,200", 14)));
        EXPECT_EQ(f.List3.ListCount(), 0);

        // With a sheet for each account, and one after another on one sheet.
        Print(f, 1);
        Print(f, 2);
        ASSERT_EQ(printer.pagesPerJob(), (std::vector<int>{static_cast<int>(c.printed.size()), 1}));
        std::vector<std::string> sheets;
        for (size_t a = 0; a < c.printed.size(); ++a) {
            const std::string name = c.printed[a].substr(0, c.printed[a].find(' '));
            const std::string balance = c.printed[a].substr(c.printed[a].find(' ') + 1);
            auto sheet = printer.PageLines(static_cast<int>(a) + 1, 1);
            ASSERT_GE(sheet.size(), 2u);
            EXPECT_NE(sheet[0].find("総勘定元帳　" + name + " "), std::string::npos) << sheet[0];
            EXPECT_TRUE(sheet[0].ends_with("ページ     1")) << sheet[0];
            EXPECT_NE(sheet[1].find("前期より繰り越し"), std::string::npos) << sheet[1];
            EXPECT_TRUE(sheet.back().ends_with(Right(balance, 14))) << sheet.back();
            sheets.insert(sheets.end(), sheet.begin(), sheet.end());
        }
        // The same lines follow one another on the continuous sheet.
        EXPECT_EQ(printer.PageLines(1, 2), sheets);
        EXPECT_EQ(host_.Messages().size(), 2u) << host_.LastMessage();

        // An account without a balance or a row: nothing to print, and the user is told first.
        ShowAccount(f, "給与手当");
        EXPECT_EQ(f.List1.ListCount(), 1);
        PrintNothing(f, 0);
        EXPECT_EQ(printer.finishedJobs(), 2);
        EXPECT_EQ(host_.LastMessage(), "この勘定科目には期首残高も当期の仕訳もないため、印刷する元帳がありません");
    }
    host_.SetPrinter(printer_);
}

// A print with nothing to print says why before the question (a beep and an OK box) and sends
// nothing to the printer, under each print choice.
TEST_F(Form33Test, NothingToPrintIsSaidBeforeAnyQuestion) {
    const std::string notShown = "印刷する元帳が表示されていません。勘定科目を選んでから印刷してください";
    const std::string emptyAccount = "この勘定科目には期首残高も当期の仕訳もないため、印刷する元帳がありません";
    const std::string noAccount = "期首残高か当期の仕訳のある勘定科目がないため、印刷する元帳がありません";
    struct Case {
        const char* name;
        bool voucher;       // a row of 現金 and 売上
        const char* shown;  // the account shown first (none: "")
        int choice;
        std::string message;
    };
    const Case cases[] = {
        {"表示元帳 before any account was shown", true, "", 0, notShown},
        {"表示元帳 of an account without a balance or a row", true, "給与手当", 0, emptyAccount},
        {"表示元帳 on an empty journal", false, "現金", 0, emptyAccount},
        {"全元帳 on an empty journal", false, "現金", 1, noAccount},
        {"全元帳（改ページなし） on an empty journal", false, "", 2, noAccount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        if (c.voucher) Add({"2024-04-01", "111", "411", 1});
        Form33& f = OpenForm33();
        if (*c.shown) ShowAccount(f, c.shown);
        host_.ClearRecord();
        PrintNothing(f, c.choice);
        ExpectNothingToPrintSaid(host_, printer_, c.message);
    }
}

}  // namespace
}  // namespace zorv

namespace zorv {
namespace {

TEST(BooksRegistry, MenuWindowsAreRegistered) {
    EXPECT_EQ(RegisteredWindows().count("Form14"), 1u);
    EXPECT_EQ(RegisteredWindows().count("Form33"), 1u);
}

}  // namespace
}  // namespace zorv
