#include "shell/report_print.h"

#include <gtest/gtest.h>

#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {
namespace {

const ReportHeader kCashBook{"山田商店", " 会計 現金出納帳  ", {{2024, 9, 4}, 13, 7, 0}, "    ページ  "};

class ReportPrintTest : public ::testing::Test {
  protected:
    void SetUp() override { o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9); }
    RecordingPrinter printer;
};

TEST_F(ReportPrintTest, ComposedLineStartsWithBlankColumns) {
    std::string name = "事務用品";
    PrintReportLine(printer, 10,
                    {o::FitToByteWidth(name, 10), RightAlign(Format(std::int64_t{1500}, kAmount), 10), 7});
    EXPECT_EQ(printer.PageLines(1)[0], "          事務用品       1,500 7 ");
}

TEST_F(ReportPrintTest, PageHeaderLineAndSpacing) {
    PrintPageHeader(printer, kCashBook, 3);
    ASSERT_EQ(printer.runs().size(), 1u);
    const RecordedRun& run = printer.runs()[0];
    EXPECT_EQ(run.text, "          【山田商店】 会計 現金出納帳     2024/09/04(水) 13:07    ページ   3 ");
    EXPECT_TRUE(run.text.ends_with("ページ  " + std::string(" 3 ")));
    EXPECT_DOUBLE_EQ(run.x, 0);
    EXPECT_NEAR(run.y, 9 * 1.3, 1e-9);  // after AdvancePrinterLines(1)
    // The line, its gap and one more blank step of 1.3 lines.
    EXPECT_NEAR(printer.currentY(), 9 * 1.3 + 9 + 2.7 + 9 * 1.3, 1e-9);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
}

// A header with a 40-character business name (145 columns, 652.5 points at 9 points) on four
// sheets: whole at the body's size where it fits; smaller where that is enough (down to two
// thirds of the body's size, 6 points); at that size with the name cut where it is not. The
// title, the time and the page always print, and the body keeps its size and its place.
TEST(ReportPrintPaper, AHeaderTooWideForThePaperFitsItselfAndLeavesTheBodyAlone) {
    std::string name;
    for (int i = 0; i < 40; ++i) name += "長";
    const ReportHeader header{name, " 会計 仕訳帳  ", {{2024, 9, 4}, 13, 7, 0}, "    ページ "};
    const std::string tail = "】 会計 仕訳帳     2024/09/04(水) 13:07    ページ  3 ";
    struct Sheet {
        double width;
        double headerSize;
        int nameCharacters;  // of the name as printed
    };
    for (const Sheet& sheet : {Sheet{700, 9, 40}, Sheet{566.9, 7.8, 40}, Sheet{450, 6.2, 40}, Sheet{400, 6, 34}}) {
        SCOPED_TRACE(sheet.width);
        RecordingPrinter paper(sheet.width, 813.5);
        o::SetupPrinter(paper, 9, 0, 0, "ＭＳ ゴシック", 9);
        PrintHeaderLine(paper, header, 3);
        paper.Print({"本文"});
        ASSERT_EQ(paper.runs().size(), 2u);
        const RecordedRun& line = paper.runs()[0];
        EXPECT_DOUBLE_EQ(line.font.size, sheet.headerSize);
        EXPECT_LE(Cp932Width(line.text) * line.font.size / 2, sheet.width);
        std::string printedName;
        for (int i = 0; i < sheet.nameCharacters; ++i) printedName += "長";
        EXPECT_EQ(line.text, std::string(10, ' ') + "【" + printedName + tail);
        EXPECT_DOUBLE_EQ(paper.runs()[1].font.size, 9);
        EXPECT_NEAR(paper.runs()[1].y - line.y, 9, 1e-9);  // one line of the body's font below
        EXPECT_DOUBLE_EQ(paper.fontSize(), 9);
    }
}

// Prints `records` one-line records on a report with the given limit.
void PrintRecords(PagedReport& report, int records) {
    for (int i = 1; i <= records; ++i) {
        report.Line(kReportLeftColumns, {"行", i});
        report.EndRecord();
    }
}

TEST_F(ReportPrintTest, NewPageOnlyWhenTheCounterPassesTheLimit) {
    // Limit 80: the header leaves the counter at 3, so 77 lines bring it to exactly 80.
    {
        PagedReport report(printer, kCashBook, 80);
        PrintRecords(report, 77);
        EXPECT_EQ(report.lines().counter(), 80);
        EXPECT_EQ(report.lines().page(), 1);
        printer.EndDoc();
    }
    EXPECT_EQ(printer.pagesPerJob().back(), 1);

    PagedReport report(printer, kCashBook, 80);
    PrintRecords(report, 79);  // the 78th line passes the limit
    printer.EndDoc();
    EXPECT_EQ(printer.pagesPerJob().back(), 2);
    auto page2 = printer.PageLines(2, 2);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_TRUE(page2[0].ends_with("ページ   2 "));
    EXPECT_EQ(page2[1], "          行 79 ");
    EXPECT_EQ(report.lines().counter(), 4);
}

TEST_F(ReportPrintTest, TwoLineRecordCountsBothAndBreaksAfterTheRecord) {
    PagedReport report(printer, kCashBook, 5);
    report.Line(10, {"一"});
    report.Line(12, {"一の二"}, false);  // straight on, at one text height
    report.EndRecord();
    EXPECT_EQ(report.lines().counter(), 5);
    report.Line(10, {"二"});
    report.Line(12, {"二の二"});
    report.EndRecord();  // counter 7 > 5
    EXPECT_EQ(report.lines().page(), 2);
    EXPECT_EQ(report.lines().counter(), 0);
    auto runs = printer.PageRuns(1);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_NEAR(runs[2].y - runs[1].y, 9 * 1.3, 1e-9);  // a line with its gap
    EXPECT_NEAR(runs[3].y - runs[2].y, 9, 1e-9);        // a line without one
    printer.NewPage();
    printer.EndDoc();
    EXPECT_EQ(printer.pagesPerJob().back(), 1);  // the pending page break leaves no blank sheet
}

TEST(ReportPrintPaper, RoomNeededTurnsThePageBeforeTheLimitWhenThePaperIsFull) {
    RecordingPrinter printer(566.9, 200);  // room for the header and about thirteen lines
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    PagedReport report(printer, kCashBook, 80);
    int lastOnFirstPage = 0;
    for (int i = 1; i <= 20; ++i) {
        report.Line(kReportLeftColumns, {"行", i});
        if (report.lines().page() == 1) lastOnFirstPage = i;
        report.EndRecord(1);
    }
    printer.EndDoc();
    EXPECT_EQ(printer.pagesPerJob().back(), 2);
    for (const RecordedRun& run : printer.runs()) EXPECT_LE(run.y + 9, 200) << run.text;
    EXPECT_EQ(printer.PageLines(1).size(), 1u + lastOnFirstPage);
    EXPECT_TRUE(printer.PageLines(2)[0].ends_with("ページ   2 "));
    EXPECT_FALSE(PageFull(printer, 0));
}

}  // namespace
}  // namespace zorv
