/*
 * Checks the date helpers one group at a time: weekday and validity, the next day, parsing of
 * slash-separated entry text and ISO storage text, and formatting back. A default-constructed Date
 * stands for "no date" throughout. It is invalid, its next day is itself, and it formats to an
 * empty string.
 */
#include "platform/text/datetime.h"

#include <gtest/gtest.h>

#include <utility>

namespace zorv {
namespace {

TEST(DateTest, WeekdayAndValidity) {
    EXPECT_EQ(Weekday({2024, 9, 4}), 3);  // a Wednesday
    EXPECT_EQ(JapaneseWeekday({2024, 9, 4}), "水");
    EXPECT_EQ(JapaneseWeekday({2000, 1, 1}), "土");
    EXPECT_EQ(JapaneseWeekday({2024, 3, 3}), "日");
    EXPECT_TRUE(IsValidDate({2024, 2, 29}));
    EXPECT_FALSE(IsValidDate({2023, 2, 29}));
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and 29 February is
    // refused.
    EXPECT_FALSE(IsValidDate({2100, 2, 29}));
    EXPECT_FALSE(IsValidDate({2024, 13, 1}));
    EXPECT_FALSE(IsValidDate({2024, 4, 31}));
    EXPECT_FALSE(IsValidDate({}));
}

TEST(DateTest, DayAfterCrossesMonthsYearsAndLeapDays) {
    const std::pair<Date, Date> cases[] = {
        {{2025, 3, 30}, {2025, 3, 31}}, {{2025, 3, 31}, {2025, 4, 1}}, {{2024, 12, 31}, {2025, 1, 1}},
        {{2024, 2, 28}, {2024, 2, 29}}, {{2024, 2, 29}, {2024, 3, 1}}, {{2100, 2, 28}, {2100, 3, 1}},
        {{2025, 4, 30}, {2025, 5, 1}},  {{}, {}},
    };
    // ToIsoText labels a failing case; the empty Date row gets an empty label because the empty
    // Date formats to "".
    for (const auto& [day, next] : cases) EXPECT_EQ(DayAfter(day), next) << ToIsoText(day);
}

TEST(DateTest, ParsesEntryAndStorageTexts) {
    EXPECT_EQ(ParseSlashDate("2024/9/4"), (Date{2024, 9, 4}));
    EXPECT_EQ(ParseSlashDate(" 2024/09/04 "), (Date{2024, 9, 4}));
    // The text splits into three numbers, but the day does not exist, so the whole parse is
    // refused.
    EXPECT_FALSE(ParseSlashDate("2024/2/30"));
    EXPECT_FALSE(ParseSlashDate("2024/9"));
    EXPECT_FALSE(ParseSlashDate("2024/9/4x"));
    EXPECT_FALSE(ParseSlashDate(""));

    EXPECT_EQ(ParseIsoDate("2024-09-04"), (Date{2024, 9, 4}));
    EXPECT_FALSE(ParseIsoDate("2024-9-4"));
    EXPECT_FALSE(ParseIsoDate("2024-02-30"));
    EXPECT_EQ(ParseIsoDateTime("2024-09-04 13:05:09"), (DateTime{{2024, 9, 4}, 13, 5, 9}));
    // A date with no time part still parses as a DateTime, with its time fields left at their
    // defaults.
    EXPECT_EQ(ParseIsoDateTime("2024-09-04"), (DateTime{{2024, 9, 4}}));
    EXPECT_FALSE(ParseIsoDateTime("2024-09-04 24:00:00"));
    // Only a blank may separate date and time; the "T" form is refused.
    EXPECT_FALSE(ParseIsoDateTime("2024-09-04T13:05:09"));
}

TEST(DateTest, FormatsBack) {
    EXPECT_EQ(ToSlashText({2024, 9, 4}), "2024/9/4");
    EXPECT_EQ(ToIsoText(Date{2024, 9, 4}), "2024-09-04");
    EXPECT_EQ(ToIsoText(DateTime{{2024, 9, 4}, 8, 0, 5}), "2024-09-04 08:00:05");
    EXPECT_EQ(ToIsoText(Date{}), "");
    EXPECT_EQ(ToSlashText(Date{}), "");
}

}  // namespace
}  // namespace zorv
