#pragma once
// Calendar dates and date-times as the windows use them: whole fields, no time zone.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace zorv {

struct Date {
    int year = 0;  // 0 means "no date" (a Null read from the database)
    int month = 0;
    int day = 0;

    bool isNull() const { return year == 0; }
    auto operator<=>(const Date&) const = default;
};

struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;
};

// Gregorian leap year: divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);
// Days of the month (28 to 31), or 0 for a month outside 1 to 12.
int DaysOfMonth(int year, int month);
// A real calendar day in the years 1 to 9999.
bool IsValidDate(const Date& date);
// The calendar day after `date` (no date stays no date).
Date DayAfter(const Date& date);
// The years a date typed into the program may have: the era list and the date lists cover them,
// and a period moved by a year stays among them.
inline constexpr int kFirstEntryYear = 1900;
inline constexpr int kLastEntryYear = 2999;
// A real calendar day in those years.
bool IsEntryDate(const Date& date);
// A valid date with hour 0-23, minute and second 0-59.
bool IsValidDateTime(const DateTime& value);
// Day of the week, 0 for Sunday to 6 for Saturday (the date must be valid).
int Weekday(const Date& date);
// The Japanese one-character weekday: "日", "月", "火", "水", "木", "金", "土".
std::string_view JapaneseWeekday(const Date& date);

// The entry text "yyyy/m/d" (leading zeros allowed, surrounding blanks ignored); nothing when
// it is not a real date.
std::optional<Date> ParseSlashDate(std::string_view text);
// Storage forms: 'YYYY-MM-DD', and 'YYYY-MM-DD HH:MM:SS' (a date alone reads as midnight).
std::optional<Date> ParseIsoDate(std::string_view text);
std::optional<DateTime> ParseIsoDateTime(std::string_view text);

// Any of the above: the entry text or a storage form, as a date-time (a date alone is midnight).
std::optional<DateTime> ParseDateTimeText(std::string_view text);

// "yyyy/m/d" without leading zeros, as the entry combos write a date; empty for no date.
std::string ToSlashText(const Date& date);
// 'YYYY-MM-DD' and 'YYYY-MM-DD HH:MM:SS'; empty for no date.
std::string ToIsoText(const Date& date);
std::string ToIsoText(const DateTime& value);

}  // namespace zorv
