/*
 * Tests the statement amount helpers: reading the stored unit text, converting yen to millions,
 * right-aligning amounts in a field that grows for long sums, and printing a signed amount with
 * either a minus sign or a triangle.
 */
#include "statements/statement_text.h"

#include <gtest/gtest.h>

#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"
#include "shell/shared_routines.h"

namespace zorv::statements {
namespace {

TEST(StatementUnitTest, StoredUnitReadsAsYenUnlessMillions) {
    EXPECT_EQ(ParseAmountUnit("円"), AmountUnit::Yen);
    EXPECT_EQ(ParseAmountUnit("百万円"), AmountUnit::Millions);
    EXPECT_EQ(ParseAmountUnit(""), AmountUnit::Yen);
    // Any text other than the millions unit, including none, reads as yen.
    EXPECT_EQ(ParseAmountUnit("千円"), AmountUnit::Yen);
    EXPECT_EQ(UnitCaption(AmountUnit::Yen), "（単位：円）");
    EXPECT_EQ(UnitCaption(AmountUnit::Millions), "（単位：百万円）");
}

TEST(StatementUnitTest, MillionsAreTruncatedTowardZero) {
    struct Case {
        std::int64_t yen, millions;
    } cases[] = {{1'234'567'890, 1'234}, {-1'500'000, -1}, {999'999, 0}, {-999'999, 0},
                 {1'000'000, 1},         {0, 0},           {9'000'000'000'000, 9'000'000}};
    // -1,500,000 yen gives -1 million, not -2, so the division truncates toward zero rather than
    // flooring; in yen the amount is unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(InUnit(c.yen, AmountUnit::Millions), c.millions) << c.yen;
        EXPECT_EQ(InUnit(c.yen, AmountUnit::Yen), c.yen);
    }
}

TEST(StatementUnitTest, AmountFieldWidensRatherThanCutting) {
    // "-1,500" is six characters, so twelve spaces pad it to the 18-character field.
    EXPECT_EQ(AmountField(-1500, kStatementAmount, 18), std::string(12, ' ') + "-1,500");
    // 64-bit sums beyond the 18 characters keep every digit.
    EXPECT_EQ(AmountField(-9'000'000'000'000'000'000, kStatementAmount, 18), "-9,000,000,000,000,000,000");
    EXPECT_EQ(AmountLine("現金", 6, 5), " 現金   " + std::string(17, ' ') + "5");
}

TEST(PrintSignedAmountTest, MinusSignOptionAndColumns) {
    struct Case {
        std::int64_t amount;
        bool triangle;
        std::string printed;
    } cases[] = {
        {-500, true, std::string(13, ' ') + "△500"},      {-500, false, std::string(14, ' ') + "-500"},
        {500, true, std::string(15, ' ') + "500"},         {500, false, std::string(15, ' ') + "500"},
        {0, true, std::string(17, ' ') + "0"},             {-1'234'567, true, std::string(7, ' ') + "△1,234,567"},
        {-2'147'483'648, true, "   △2,147,483,648"},
    };
    // The triangle is two CP932 columns wide, so "△500" needs 13 spaces and "-500" 14 to end in
    // column 18; the -2,147,483,648 case is 3 spaces, 2 columns of triangle and 13 characters.
    for (const Case& c : cases) {
        RecordingPrinter printer;
        o::SetupPrinter(printer, 9, 0, 0, "ＭＳ 明朝", 9);
        printer.setCurrentX(100);
        // Starting with "old" shows that the call replaced the string, since every case ends in
        // digits.
        std::string field = "old";
        PrintSignedAmount(printer, field, c.amount, kStatementAmount, c.triangle);
        ASSERT_EQ(printer.runs().size(), 1u);
        EXPECT_EQ(printer.runs()[0].text, c.printed) << c.amount;
        EXPECT_EQ(printer.runs()[0].x, 100);
        // The last digit ends in the 18th column whatever the sign.
        EXPECT_EQ(Cp932Width(printer.runs()[0].text), 18) << c.amount;
        EXPECT_EQ(printer.currentX(), 0);  // the line is ended
        // Only the last three characters are compared, which are digits in every case.
        EXPECT_EQ(field.substr(field.size() - 3), c.printed.substr(c.printed.size() - 3));
    }
}

}  // namespace
}  // namespace zorv::statements
