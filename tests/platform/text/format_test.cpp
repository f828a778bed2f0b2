/*
 * Tests Format for integers, doubles and dates against picture patterns, and the right-alignment
 * helpers that lay amounts into fixed columns. In the number patterns "0" forces a digit, "#"
 * writes one only when needed, "," groups by thousands and any other text passes through. A value
 * wider than its pattern keeps all its digits.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zorv {
namespace {

// The 32-bit limits are held as 64-bit values, so kMax32 * 3 below is computed without overflow.
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();

TEST(FormatNumber, AmountPatterns) {
    struct Case {
        std::int64_t value;
        std::string_view pattern;
        const char* expected;
    };
    // Cases worth tracing: "0000" pads 3 to "0003" but keeps all five digits of 12345. "###"
    // writes nothing for 0, since no place forces a digit.
    const Case cases[] = {
        {0, kAmount, "0"},
        {5, kAmount, "5"},
        {999, kAmount, "999"},
        {1000, kAmount, "1,000"},
        {-1000, kAmount, "-1,000"},
        {-5, kAmount, "-5"},
        {123456789, kAmount, "123,456,789"},
        {kMax32, kAmount, "2,147,483,647"},  // more digits than places: all digits are written
        {kMin32, kAmount, "-2,147,483,648"},
        {kMax32, kAmount11, "2,147,483,647"},
        {kMin32, kAmount12, "-2,147,483,648"},
        {kMax32 * 3, kAmount12, "6,442,450,941"},  // a 64-bit sum never wraps
        {std::numeric_limits<std::int64_t>::min(), kAmount, "-9,223,372,036,854,775,808"},
        {0, kBankAmount, "0"},
        {-1234567, kBankAmount, "-1,234,567"},
        {0, kPlainAmount, "0"},
        {kMax32, kPlainAmount, "2147483647"},
        {kMin32, kPlainAmount, "-2147483648"},
        {0, kWholeNumber, "0"},
        {31, kWholeNumber, "31"},
        {-7, kWholeNumber, "-7"},
        {7, "00", "07"},
        {3, "0000", "0003"},
        {12345, "0000", "12345"},
        {1234567, "0,000,000,000", "0,001,234,567"},  // the pattern's zeros are grouped too
        {-1234, "#,##0", "-1,234"},
        {0, "###", ""},
        {5, " #0", " 5"},
        {5, "#0円", "5円"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(FormatNumber, DecimalPatterns) {
    EXPECT_EQ(Format(0.08, "#0.00"), "0.08");
    EXPECT_EQ(Format(10.0, "#0.000"), "10.000");
    EXPECT_EQ(Format(2.345, "#0.00"), "2.35");  // half away from zero
    EXPECT_EQ(Format(-2.5, "#0"), "-3");
    // -0.001 rounds to zero and is written without a minus sign.
    EXPECT_EQ(Format(-0.001, "#0.00"), "0.00");
    EXPECT_EQ(Format(1234.5, "#,##0.0"), "1,234.5");
}

TEST(FormatDate, Patterns) {
    const DateTime t{{2024, 9, 4}, 7, 5, 9};  // a Wednesday
    struct Case {
        std::string_view pattern;
        const char* expected;
    };
    // "mm" straight after an hour ("hh:mm") is minutes, elsewhere the month; "nn" is minutes. A
    // single "m" or "d" drops the leading zero. "aaa" writes the one-character weekday, "aaaa" the
    // full name.
    const Case cases[] = {
        {"yyyy/mm/dd", "2024/09/04"},
        {"yy/mm/dd(aaa)", "24/09/04(水)"},
        {"yyyy年mm月dd日", "2024年09月04日"},
        {"yyyy年mm月dd日(aaa)", "2024年09月04日(水)"},
        {"   yyyy/mm/dd(aaa) hh:mm", "   2024/09/04(水) 07:05"},
        {"yymmddhhmmss", "240904070509"},
        {"yymmddmm", "24090409"},  // "mm" not after an hour is the month
        {"yyyy年mm月dd日まで", "2024年09月04日まで"},
        {"yyyy/mm/dd ～ ", "2024/09/04 ～ "},
        {" yyyy年     mm月     dd日", " 2024年     09月     04日"},
        {"yymm", "2409"},
        {"dd", "04"},
        {"yyyy/m/d", "2024/9/4"},
        {"hh:nn:ss", "07:05:09"},
        {"aaaa", "水曜日"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(t, c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(Format(Date{2019, 5, 1}, "yy/mm/dd(aaa)"), "19/05/01(水)");
    // An empty date formats to an empty string whatever the pattern.
    EXPECT_EQ(Format(Date{}, "yyyy/mm/dd"), "");
}

TEST(RightAlignTest, PadsLeftOrKeepsLeftmost) {
    EXPECT_EQ(RightAlign("1,000", 10), "     1,000");
    EXPECT_EQ(RightAlign("", 4), "    ");
    EXPECT_EQ(RightAlign("1,234,567", 9), "1,234,567");
    // A longer text keeps its leftmost characters (the amount loses its last ones).
    EXPECT_EQ(RightAlign(Format(kMax32, kAmount), 10), "2,147,483,");
    // Format(kMin32, kAmount) is 14 characters; width 12 keeps the first 12, "-2,147,483,6".
    EXPECT_EQ(RightAlign(Format(kMin32, kAmount), 12), "-2,147,483,6");
    EXPECT_EQ(RightAlign("残高", 3), " 残高");  // counted in characters
    EXPECT_EQ(RightAlign("abc", 0), "");
}

TEST(RightAlignWholeTest, PadsLeftOrWidensForALongerText) {
    EXPECT_EQ(RightAlignWhole("1,000", 10), "     1,000");
    EXPECT_EQ(RightAlignWhole("123,456,789", 10), "123,456,789");
    // Unlike RightAlign, a text longer than the width comes back whole, here all 14 characters.
    EXPECT_EQ(RightAlignWhole(Format(kMin32, kAmount), 12), "-2,147,483,648");
    EXPECT_EQ(RightAlignWhole("残高", 3), " 残高");  // counted in characters
}

TEST(NumberItem, SignPlaceDigitsAndTrailingBlank) {
    // A sign place comes before the digits (a blank for zero and positive values, "-" for negative
    // ones), then one trailing blank: 3 gives " 3 ", -12 gives "-12 ".
    EXPECT_EQ(NumberItemText(3), " 3 ");
    EXPECT_EQ(NumberItemText(0), " 0 ");
    EXPECT_EQ(NumberItemText(-12), "-12 ");
    EXPECT_EQ(NumberItemText(kMin32), "-2147483648 ");
}

}  // namespace
}  // namespace zorv
