#include "platform/print/recording_printer.h"

#include <gtest/gtest.h>

namespace zorv {
namespace {

TEST(RecordingPrinterTest, PrintStatementAdvancesOrContinues) {
    RecordingPrinter p;
    p.setScaleMode(ScaleMode::Points);
    p.Print({"AB", "あ", 3}, true);           // continued: stays on the line after the items
    EXPECT_DOUBLE_EQ(p.currentX(), 7 * 4.5);  // "ABあ 3 " is 7 bytes of 4.5 points
    EXPECT_DOUBLE_EQ(p.currentY(), 0);
    p.Print({"C"});
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 9);
    p.Print({-5});
    EXPECT_EQ(p.PageLines(1), (std::vector<std::string>{"ABあ 3 C", "-5 "}));
    EXPECT_DOUBLE_EQ(p.PageRuns(1)[1].x, 7 * 4.5);
}

TEST(RecordingPrinterTest, PagesStartOnlyWhenSomethingIsDrawn) {
    RecordingPrinter p;
    p.EndDoc();  // nothing printed: no output
    EXPECT_EQ(p.finishedJobs(), 0);

    p.Print({"1"});
    p.NewPage();
    p.NewPage();  // nothing between: no blank sheet
    p.Print({"2"});
    p.NewPage();
    p.EndDoc();  // a new page followed by the end leaves no blank sheet
    ASSERT_EQ(p.finishedJobs(), 1);
    EXPECT_EQ(p.pagesPerJob()[0], 2);
    EXPECT_EQ(p.PageLines(2), std::vector<std::string>{"2"});
    EXPECT_DOUBLE_EQ(p.PageRuns(2)[0].y, 0);  // a new page starts at the top

    p.Line(0, 0, 100, 0);  // a line alone starts a page of a second job
    p.EndDoc();
    ASSERT_EQ(p.finishedJobs(), 2);
    EXPECT_EQ(p.shapes().back().job, 2);
}

TEST(RecordingPrinterTest, TwipsUntilTheScaleIsPoints) {
    RecordingPrinter p(500, 800);
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 10000);
    p.setCurrentY(200);
    p.setScaleMode(ScaleMode::Points);
    EXPECT_DOUBLE_EQ(p.currentY(), 10);
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 500);
    EXPECT_DOUBLE_EQ(p.textWidth("あA"), 13.5);
}

}  // namespace
}  // namespace zorv
