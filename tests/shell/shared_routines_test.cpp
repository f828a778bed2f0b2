/*
 * Checks the shared helper routines one at a time: fitting text to a byte width, era years and
 * month lengths, and the printer helpers that set up, centre and space lines. The table tests pair
 * each input with its expected output and name the input when a case fails. The printer tests work
 * on a RecordingPrinter that the fixture sets to 9-point text at the origin, then read back the
 * recorded runs and the printer's current position. FormCaptionText is tested outside the
 * anonymous namespace, so it names the zorv namespace in full.
 */
#include "shell/shared_routines.h"

#include <gtest/gtest.h>

#include "platform/print/recording_printer.h"

namespace zorv {
namespace {

// Width counts code-page bytes, so a double-byte character takes two columns and a half-width
// katakana one. Short text is padded with blanks up to the width. For "あいう" at 5, あい fill 4 bytes
// and う would need bytes 5 and 6, so a single blank ends the result.
TEST(FitToByteWidth, WorkedTable) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC", 5, "ABC  "},    {"ABCDEFG", 5, "ABCDE"}, {"あいう", 6, "あいう"},
        {"あいう", 5, "あい "},  // the straddling character becomes one blank
        {"あいう", 4, "あい"},  {"Aあい", 4, "Aあ "},    {"ｱｲｳｴｵ", 3, "ｱｲｳ"},
        {"", 3, "   "},         {"Aあ", 3, "Aあ"},  // ends exactly at the width with a double-byte character
        {"～①Ⅰ", 5, "～① "},    {"😀x", 1, "😀"},     // a character the code page lacks counts one
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(o::FitToByteWidth(text, c.width), c.expected) << c.text << " " << c.width;
        // With a positive width the result comes back as a new string and the argument keeps its
        // text, unlike the width-zero case below.
        EXPECT_EQ(text, c.text) << "the caller's text is left alone";
    }
}

// At width 0 or below, both the returned text and the caller's own string come back empty.
TEST(FitToByteWidth, WidthZeroOrLessEmptiesTheCallersText) {
    for (int width : {0, -1}) {
        std::string text = "本店";
        EXPECT_EQ(o::FitToByteWidth(text, width), "");
        EXPECT_EQ(text, "");
    }
}

// The expected year counts from the start year of the latest era begun on or before the date. 2024
// in the era from 2019 is 2024 − 2019 + 1 = 6, and 2019-04-30, a day before 令和, is 2019 − 1989 + 1
// = 31 of 平成. Year 1 is written 元年.
TEST(FormatEraYear, WorkedTable) {
    const std::vector<Era> eras{{{1989, 1, 8}, "平成"}, {{2019, 5, 1}, "令和"}};
    struct Case {
        Date date;
        const char* expected;
    };
    const Case cases[] = {
        {{2024, 9, 4}, "令和6年"},   {{2019, 5, 1}, "令和元年"}, {{2019, 12, 31}, "令和元年"},
        {{2019, 4, 30}, "平成31年"}, {{1989, 1, 8}, "平成元年"}, {{1995, 3, 31}, "平成7年"},
        {{1989, 1, 7}, ""},  // before the first era
    };
    for (const Case& c : cases) EXPECT_EQ(o::FormatEraYear(eras, c.date), c.expected) << ToIsoText(c.date);
    // With no eras at all, every date gives an empty string.
    EXPECT_EQ(o::FormatEraYear({}, {2024, 1, 1}), "");
}

// Follows the Gregorian leap rule: 2000 is divisible by 400 and so has 29, while 1900 and 2100 are
// divisible by 100 but not by 400 and have 28. Months outside 1 to 12 give 0.
TEST(DaysInMonth, WorkedTable) {
    struct Case {
        std::int16_t year, month, days;
    };
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28},  {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28},
                          {2024, 4, 30}, {2024, 12, 31}, {2024, 1, 31}, {2024, 0, 0},  {2024, 13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(o::DaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
}

// Every test here starts at 9-point text at (0, 0), so the expected spacings below are multiples
// of 9.
class PrinterRoutines : public ::testing::Test {
  protected:
    void SetUp() override { o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9); }
    RecordingPrinter printer;
};

TEST_F(PrinterRoutines, SetupPrinterSetsPointsPositionAndFont) {
    RecordingPrinter fresh;
    o::SetupPrinter(fresh, 13, 12.5f, 30, "ＭＳ 明朝", 10);
    EXPECT_EQ(fresh.scaleMode(), ScaleMode::Points);
    EXPECT_DOUBLE_EQ(fresh.currentX(), 12.5);
    EXPECT_DOUBLE_EQ(fresh.currentY(), 30);
    EXPECT_EQ(fresh.fontName(), "ＭＳ 明朝");
    EXPECT_DOUBLE_EQ(fresh.fontSize(), 10);
}

// The text prints at 16 points, X returns to 0 and Y moves 16 down, from 100 to 116. The earlier
// size is then restored as a whole point: 9.75 comes back as 10 and 10.5 as 10, its even
// neighbour.
TEST_F(PrinterRoutines, PrintCenteredCentresAndRestoresTheSizeRounded) {
    for (double before : {9.0, 9.75, 10.5}) {
        printer.setFontSize(before);
        printer.setCurrentY(100);
        o::PrintCentered(printer, 16, "試算表");
        const RecordedRun& run = printer.runs().back();
        EXPECT_DOUBLE_EQ(run.font.size, 16);
        // 6 bytes at 8 points each: 48 points wide, centred on the printable width.
        EXPECT_NEAR(run.x, printer.scaleWidth() / 2 - 24, 1e-3);
        EXPECT_DOUBLE_EQ(printer.currentX(), 0);
        EXPECT_DOUBLE_EQ(printer.currentY(), 116);  // one 16-point line down
        EXPECT_DOUBLE_EQ(printer.fontSize(), before == 9.75 ? 10 : before == 10.5 ? 10 : 9);
    }
}

TEST_F(PrinterRoutines, PrintCenteredKeepsATextWiderThanThePaperOnIt) {
    // A business name of 40 full-width characters is 480 points wide at 12 points: on a sheet
    // 479 points wide (B5) it prints at 11.9 points, whole, inside the printable area.
    RecordingPrinter b5(479, 689);
    o::SetupPrinter(b5, 13, 0, 0, "ＭＳ 明朝", 12);
    std::string name;
    for (int i = 0; i < 40; ++i) name += "東";
    o::PrintCentered(b5, 12, name);
    const RecordedRun& run = b5.runs().back();
    // 479 / 40 = 11.975 points would fill the width exactly; the expected size is 11.9, a tenth
    // below it.
    EXPECT_DOUBLE_EQ(run.font.size, 11.9);
    EXPECT_GE(run.x, 0);
    EXPECT_LE(run.x + 40 * run.font.size, 479);
    EXPECT_NEAR(run.x, (479 - 40 * 11.9) / 2, 1e-3);
    EXPECT_EQ(run.text, name);
    // Only the run shrinks; the printer's own size is 12 again afterwards.
    EXPECT_DOUBLE_EQ(b5.fontSize(), 12);
}

TEST_F(PrinterRoutines, LineSpacing) {
    // Two lines with a gap stand 1.3 text heights apart; a blank line of AdvancePrinterLines(1)
    // is as high as a printed line with its gap.
    printer.Print({"一行目"});
    o::AddPrinterLineGap(printer);
    printer.Print({"二行目"});
    o::AddPrinterLineGap(printer);
    o::AdvancePrinterLines(printer, 1);
    printer.Print({"四行目"});
    const auto& runs = printer.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[1].y - runs[0].y, 9 * 1.3, 1e-9);
    // 9 for the line plus 2.7 for its gap make one step of 11.7, and AdvancePrinterLines(1) adds a
    // second step.
    EXPECT_NEAR(runs[2].y - runs[1].y, 2 * 9 * 1.3, 1e-9);

    printer.setCurrentX(40);
    double y = printer.currentY();
    // Advancing zero lines leaves Y where it was but still returns X to 0.
    o::AdvancePrinterLines(printer, 0);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), y);
    printer.setCurrentX(40);
    o::AdvancePrinterLines(printer, 3);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_NEAR(printer.currentY(), y + 3 * 9 * 1.3, 1e-9);
}

}  // namespace
}  // namespace zorv

// The caption is the name, a blank, 第N期, a full-width space, 会計 and the title. An empty name still
// leaves the leading blank.
TEST(FormCaptionText, NameNumberAndTitle) {
    EXPECT_EQ(zorv::o::FormCaptionText("株式会社さくら商事", 3, "総勘定元帳"),
              "株式会社さくら商事 第3期　会計 総勘定元帳");
    EXPECT_EQ(zorv::o::FormCaptionText("", 12, "管理（現金出納帳他）"), " 第12期　会計 管理（現金出納帳他）");
}
