// Every print of the books and the ledger holds each line once, whatever page boundary the
// lines meet, on paper taller than the line counters need and on A4.
#include <gtest/gtest.h>

#include <functional>

#include "books_fixture.h"
#include "test_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class PrintPagesTest : public BooksTest {
  protected:
    using BooksTest::PrintBooks;
    // The books window's print of the report `choice` (0 the cash book, 1 the bank books), and
    // the ledger window's print `choice` of 現金 (0 the shown account, 1 all, 2 all without
    // breaks), each answered yes and closed again.
    void PrintBooks(int choice) {
        Form14& f = OpenForm14();
        PrintBooks(f, {choice});
        windows_->Unload(f);
        windows_->Collect();
    }
    void PrintLedgers(int choice) {
        Form33& f = OpenForm33();
        f.List2.UserSelect(0);  // 現金
        f.Option1[choice].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[1].UserClick();
        windows_->Unload(f);
        windows_->Collect();
    }
    static int Count(RecordingPrinter& printer, int job, const std::string& text) {
        int n = 0;
        if (static_cast<int>(printer.pagesPerJob().size()) < job) return -1;
        for (int page = 1; page <= printer.pagesPerJob()[job - 1]; ++page)
            for (const std::string& line : printer.PageLines(page, job))
                n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(PrintPagesTest, EveryLineOnceAtEveryPageBoundary) {
    // Around the cash book's and the ledger's 78 rows a page and the bank book's 65 and 67.
    for (int n : {65, 66, 78, 79, 132}) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_取引銀行")");
        AddBankAccount("0001", "0001001", "普通預金", 0);
        std::vector<JournalRow> rows;
        // Cash sales, a third of them without a bank; deposits from cash; payments from the bank.
        for (int i = 0; i < n; ++i)
            rows.push_back(
                {"2024-04-01", "111", "411", 1, "QQ", "", i % 3 ? "0001" : "", i % 3 ? "0001001" : ""});
        for (int i = 0; i < n; ++i)
            rows.push_back({"2024-04-02", "112", "111", 1, "RR", "", "0001", "0001001"});
        for (int i = 0; i < n / 2; ++i)
            rows.push_back({"2024-04-03", "611", "112", 1, "SS", "", "0001", "0001001"});
        Add(rows);
        const int bankLines = (n - (n + 2) / 3) + n + n / 2;
        struct Paper {
            const char* name;
            double width, height;
            bool real;  // a real sheet: everything must stand on it
        };
        for (Paper paper : {Paper{"tall", 566.9, 1400, false}, Paper{"A4", 566.9, kA4Height, true},
                            Paper{"B5", kB5Width, kB5Height, true}, Paper{"Letter", kLetterWidth, kLetterHeight, true}}) {
            const bool a4 = paper.real;
            SCOPED_TRACE(std::to_string(n) + " rows on " + paper.name);
            RecordingPrinter printer{paper.width, paper.height};
            host_.SetPrinter(printer);
            Form14& books = OpenForm14();
            PrintBooks(books, {0, 1});
            EXPECT_EQ(Count(printer, 1, " QQ "), n);
            EXPECT_EQ(Count(printer, 1, " RR "), 2 * n);  // in the cash book and the bank book
            EXPECT_EQ(Count(printer, 1, " SS "), n / 2);
            if (a4) ExpectAllOnThePaper(printer, paper.height);
            windows_->Unload(books);
            windows_->Collect();

            Form33& ledger = OpenForm33();
            for (int choice : {1, 2}) {
                ledger.Option1[choice].UserClick();
                host_.QueueAnswer(MsgResult::Yes);
                ledger.Command1[1].UserClick();
                int job = choice + 1;
                // Each row in the ledgers of both its accounts, with its bank line under it.
                EXPECT_EQ(Count(printer, job, " QQ "), 2 * n) << choice;
                EXPECT_EQ(Count(printer, job, " RR "), 2 * n) << choice;
                EXPECT_EQ(Count(printer, job, " SS "), 2 * (n / 2)) << choice;
                EXPECT_EQ(Count(printer, job, "みずほ"), 2 * bankLines) << choice;
                if (a4) ExpectAllOnThePaper(printer, paper.height);
            }
            windows_->Unload(ledger);
            windows_->Collect();
        }
    }
}

// Where the last character of a text that is not a blank ends: in points from the left edge of
// the sheet for a printed run, in bytes for a list line.
double RightEdge(const RecordedRun& run) {
    return run.x + Cp932Width(run.text.substr(0, run.text.find_last_not_of(' ') + 1)) * run.font.size / 2;
}
int RightEdge(const std::string& line) {
    return Cp932Width(line.substr(0, line.find_last_not_of(' ') + 1));
}

// The opening line of every book and ledger, on screen and on paper (A4 and B5), ends its amount
// where the first row ends its balance; the amounts at the 32-bit limit stand whole.
TEST_F(PrintPagesTest, OpeningLinesPutTheirAmountInTheRowsBalanceColumn) {
    db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                    VALUES ('0001', '0001002', '新宿', 1))");
    SetCashOpening(-2147483648LL);
    SetOpening("111", -2147483648LL);
    AddBankAccount("0001", "0001001", "普通預金", -2147483648LL);
    AddBankAccount("0001", "0001002", "普通預金", 2147483647LL);
    // No bank on the cash rows: each first row ends at its balance.
    Add({{"2024-04-01", "111", "411", 1000, "売上"},
         {"2024-04-02", "112", "111", 500, "預入", "", "0001", "0001001"},
         {"2024-04-03", "611", "112", 300, "振込", "", "0001", "0001002"}});
    const std::string limit = "-2,147,483,648";

    // On screen: the opening line and the first row of each list.
    {
        Form14& books = OpenForm14();
        Form33& ledger = OpenForm33();
        ASSERT_EQ(ledger.List2.List(0), "現金");
        ledger.List2.UserSelect(0);
        struct Shown {
            const char* name;
            const ListControl& list;
        };
        for (const Shown& shown : {Shown{"cash book", books.List1}, Shown{"bank book 1", books.List2[0]},
                                   Shown{"bank book 2", books.List2[1]}, Shown{"ledger", ledger.List1}}) {
            SCOPED_TRACE(shown.name);
            ASSERT_GE(shown.list.ListCount(), 2);
            EXPECT_EQ(RightEdge(shown.list.List(0)), RightEdge(shown.list.List(1)));
        }
        EXPECT_TRUE(books.List1.List(0).ends_with(limit));
        EXPECT_TRUE(ledger.List1.List(0).ends_with(limit));
        windows_->Unload(books);
        windows_->Unload(ledger);
        windows_->Collect();
    }

    // On paper: every opening line of the job against the row printed next.
    struct Printed {
        const char* name;
        std::function<void()> print;
        int openings;
    };
    auto books = [&](int choice) { return [this, choice] { PrintBooks(choice); }; };
    auto ledger = [&](int choice) { return [this, choice] { PrintLedgers(choice); }; };
    // Accounts with rows in the ledger: 現金, 普通預金, 売上, 給与手当.
    const Printed prints[] = {{"cash book", books(0), 1},
                              {"bank books", books(1), 2},
                              {"shown ledger", ledger(0), 1},
                              {"all ledgers", ledger(1), 4},
                              {"all ledgers without breaks", ledger(2), 4}};
    for (double width : {566.9, kB5Width}) {
        for (const Printed& p : prints) {
            SCOPED_TRACE(std::string(p.name) + (width < 500 ? " on B5" : " on A4"));
            RecordingPrinter printer{width, width < 500 ? kB5Height : kA4Height};
            host_.SetPrinter(printer);
            p.print();
            ASSERT_EQ(printer.finishedJobs(), 1);
            const auto& runs = printer.runs();
            int openings = 0;
            bool limitWhole = false;
            for (size_t i = 0; i + 1 < runs.size(); ++i) {
                const std::string& text = runs[i].text;
                if (text.find("前期より繰り越し") == std::string::npos && text.find("期首残高") == std::string::npos)
                    continue;
                ++openings;
                limitWhole = limitWhole || text.ends_with(" " + limit);
                EXPECT_NEAR(RightEdge(runs[i]), RightEdge(runs[i + 1]), 0.01)
                    << text << "\n" << runs[i + 1].text;
            }
            EXPECT_EQ(openings, p.openings);
            EXPECT_TRUE(limitWhole);
        }
    }
}

// Running balances too long for their column (beyond ten thousand million yen) widen their
// line: on A4 and on B5 the line prints smaller where the paper needs it, and the balance stands
// whole on the sheet.
TEST_F(PrintPagesTest, BalancesWiderThanTheirColumnPrintWholeOnThePaper) {
    SetCashOpening(-2147483648LL);
    AddBankAccount("0001", "0001001", "普通預金", -2147483648LL);
    std::vector<JournalRow> rows(50, {"2024-04-01", "611", "111", 2147483647LL, "支払"});
    rows.insert(rows.end(), 50, {"2024-04-02", "611", "112", 2147483647LL, "振込", "", "0001", "0001001"});
    Add(rows);
    const std::string last = "-109,521,665,998";  // the cash book's and the bank book's last balance
    for (double width : {566.9, kB5Width}) {
        for (int choice : {0, 1}) {
            SCOPED_TRACE(std::to_string(choice) + (width < 500 ? " on B5" : " on A4"));
            RecordingPrinter printer{width, width < 500 ? kB5Height : kA4Height};
            host_.SetPrinter(printer);
            PrintBooks(choice);
            ASSERT_EQ(printer.finishedJobs(), 1);
            int whole = 0;
            for (const RecordedRun& run : printer.runs()) {
                EXPECT_LE(RightEdge(run), width + 0.01) << run.text;
                whole += run.text.find(" " + last) != std::string::npos;
            }
            EXPECT_EQ(whole, 1);
        }
    }
}

}  // namespace
}  // namespace zorv
