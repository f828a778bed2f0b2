// Every print of the books and the ledger holds each line once, whatever page boundary the
// lines meet, on paper taller than the line counters need and on A4.
#include <gtest/gtest.h>

#include "books_fixture.h"
#include "test_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class PrintPagesTest : public BooksTest {
  protected:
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
            books.SSTab1.UserSelectTab(6);
            books.Check1[0].UserClick();
            books.Check1[1].UserClick();
            host_.QueueAnswer(MsgResult::Yes);
            books.Command1[0].UserClick();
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

}  // namespace
}  // namespace zorv
