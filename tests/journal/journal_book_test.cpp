#include "journal/journal_book.h"

#include <gtest/gtest.h>

#include "journal/journal_window_fixture.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/nothing_to_print.h"
#include "shell/shared_routines.h"

namespace zorv {
namespace {

class JournalBookTest : public testing::JournalWindowTest {
  protected:
    std::vector<std::string> Page(int page) { return printer_.PageLines(page); }
    std::string Header(int page) {
        return "          【テスト商店】 会計 仕訳帳     2025/05/20(火) 09:30    ページ " +
               NumberItemText(page);
    }
    static std::string Blanks(int n) { return std::string(n, ' '); }
};

TEST_F(JournalBookTest, ColumnsDatesAndClosingMark) {
    db_->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード")
                    VALUES ('1', 1, '2024-04-01', '売上代金の入金', '山田商事', '112', '121', 123456789, -2147483648, '0001', '0001001'))");
    AddJournal("1", 2, "2024-04-01", "111", "411", 0);
    AddJournal("2", 10, "2024-04-02", "811", "811", 5, "決算", true);
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付") VALUES ('3', 1, NULL))");
    journal_->Reopen();

    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_TRUE(RunJournalBookPrint(Context()));
    EXPECT_EQ(host_.Messages()[0].text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages()[0].title, "仕訳帳");
    EXPECT_EQ(printer_.finishedJobs(), 1);
    EXPECT_EQ(reopens_, 1);

    const std::vector<std::string> lines = Page(1);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], Header(1));
    // Null date first (the view's order), then the dated rows; each row takes two lines.
    EXPECT_EQ(lines[1], "  " + Blanks(12) + " 1 " + Blanks(25) + " " + Blanks(16) + " " + Blanks(14) + "   " +
                            Blanks(14) + " " + Blanks(14) + "   " + Blanks(14));
    EXPECT_EQ(lines[2], Blanks(60) + Blanks(31));
    EXPECT_EQ(lines[3], "  24/04/01(月) 1 売上代金の入金            山田商事         普通預金         " +
                            RightAlign("123,456,789", 14) + " 売掛金           -2,147,483,648");
    EXPECT_EQ(lines[4], Blanks(60) + "みずほ          東京           ");
    EXPECT_EQ(lines[5], "  " + Blanks(12) + " 2 " + Blanks(25) + " " + Blanks(16) + " 現金          " +
                            "   " + RightAlign("0", 14) + " 売上          " + "   " + RightAlign("0", 14));
    EXPECT_EQ(lines[7].rfind("  24/04/02(火)*10 決算", 0), 0u);  // closing mark; line 10 one column wider
    EXPECT_EQ(Cp932Width(lines[7]), Cp932Width(lines[5]) + 1);
    EXPECT_EQ(Cp932Width(lines[3]), 123);  // the widest amounts whole, within an A4 line at 9 points
    // The bank name stands under the debit account name.
    EXPECT_EQ(Cp932Width(lines[4].substr(0, lines[4].find("みずほ"))),
              Cp932Width(lines[3].substr(0, lines[3].find("普通預金"))));
}

TEST_F(JournalBookTest, PageBreakAfterThirtyNineRows) {
    for (int i = 1; i <= 40; ++i) AddJournal(Format(std::int64_t{i}, "00"), 1, "2024-04-01", "111", "411", i);
    journal_->Reopen();
    journal_->MoveLast();
    const Bookmark last = journal_->GetBookmark();

    PrintJournalBook(printer_, *settings_, *journal_, host_.Now());
    printer_.EndDoc();
    EXPECT_EQ(journal_->GetBookmark(), last);  // the window's position is kept
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    const auto page1 = Page(1), page2 = Page(2);
    ASSERT_EQ(page1.size(), 1u + 2 * 39);
    ASSERT_EQ(page2.size(), 1u + 2);
    EXPECT_EQ(page2[0], Header(2));
    EXPECT_EQ(page1[1].substr(2, 13), "24/04/01(月)");
    EXPECT_EQ(page1[3].substr(2, 12), Blanks(12));
    EXPECT_EQ(page2[1].substr(2, 12), Blanks(12));  // same date at the top of a new page
    EXPECT_EQ(page2[1].substr(page2[1].size() - 14), RightAlign("40", 14));
}

// On paper shorter and narrower than A4 (JIS B5, US Letter; 5 mm margins) the book turns the
// page when the next row would not fit, and the font narrows until the widest line fits: no row
// lost at a page foot, no column beyond the edge. On A4 the font stays 9 points.
TEST_F(JournalBookTest, EveryRowOnceWithinTheSheetOnB5AndLetter) {
    for (int i = 1; i <= 120; ++i)
        AddJournal(Format(std::int64_t{i}, "000"), i % 10 + 1, "2024-04-01", "111", "411", 1000000 + i,
                   "行" + std::to_string(i));
    journal_->Reopen();
    struct Paper {
        const char* name;
        double width, height, fontSize;
    };
    for (Paper paper : {Paper{"A4", 566.9, 813.5, 9}, Paper{"B5", 487.6, 700.2, 7.8},
                        Paper{"Letter", 583.7, 763.7, 9}}) {
        SCOPED_TRACE(paper.name);
        RecordingPrinter printer(paper.width, paper.height);
        o::SetupPrinter(printer, 13, 0, 0, "ＭＳ ゴシック", 9);
        PrintJournalBook(printer, *settings_, *journal_, host_.Now());
        printer.EndDoc();
        int rows = 0;
        for (const RecordedRun& run : printer.runs()) {
            EXPECT_LE(run.y + run.font.size, paper.height) << "page " << run.page << ": " << run.text;
            EXPECT_LE(run.x + Cp932Width(run.text) * run.font.size / 2, paper.width) << run.text;
            EXPECT_DOUBLE_EQ(run.font.size, paper.fontSize);
            rows += run.text.find(" 行") != std::string::npos;
        }
        EXPECT_EQ(rows, 120);
    }
}

// An empty journal is said before any question (a beep and an OK box), and nothing goes to the
// printer; the journal is not reopened. A journal with a row asks, and No prints nothing.
TEST_F(JournalBookTest, EmptyJournalIsSaidBeforeAnyQuestionAndDeclinedPrintsNothing) {
    EXPECT_FALSE(RunJournalBookPrint(Context()));  // no answer queued: no question may be asked
    testing::ExpectNothingToPrintSaid(host_, printer_, "仕訳が登録されていないため、印刷する仕訳帳がありません");
    EXPECT_EQ(reopens_, 0);

    AddJournal("1", 1, "2024-04-01", "111", "411", 100);
    journal_->Reopen();
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    EXPECT_FALSE(RunJournalBookPrint(Context()));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.BeepCount(), 0);
    EXPECT_TRUE(printer_.runs().empty());
    EXPECT_EQ(printer_.finishedJobs(), 0);
    EXPECT_EQ(reopens_, 0);
}

}  // namespace
}  // namespace zorv
