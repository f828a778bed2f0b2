/*
 * Validates, parses and writes the plain Date and DateTime values. Both parsers share ReadDate,
 * which reads three numbers with separators and then checks the result with IsValidDate, so a
 * parse never returns a day that does not exist. ParseDateTimeText tries the slash entry form
 * before the ISO storage forms, and the text writers produce those same forms.
 */
#include "platform/text/datetime.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace zorv {

namespace {

// Reads a run of 1 to maxDigits decimal digits at `pos`; advances `pos`.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits) {
    size_t start = pos;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') ++pos;
    // Too few digits fails; reading stops at maxDigits, so "12345" read with maxDigits 4 yields
    // 1234 and leaves the 5 for the caller's next check.
    if (pos - start < minDigits) return std::nullopt;
    int value = 0;
    // At most four digits are ever read here, so the value cannot overflow int.
    std::from_chars(text.data() + start, text.data() + pos, value);
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Date "Y<sep>M<sep>D" with the given digit counts, starting at `pos`.
std::optional<Date> ReadDate(std::string_view text, size_t& pos, char sep, size_t minPart, size_t maxPart) {
    // The entry form accepts a year of 1 to 4 digits; the storage form (minPart 2) requires
    // exactly four.
    auto y = ReadNumber(text, pos, minPart == 1 ? 1 : 4, 4);
    if (!y || !Expect(text, pos, sep)) return std::nullopt;
    auto m = ReadNumber(text, pos, minPart, maxPart);
    if (!m || !Expect(text, pos, sep)) return std::nullopt;
    auto d = ReadNumber(text, pos, minPart, maxPart);
    if (!d) return std::nullopt;
    Date date{*y, *m, *d};
    // Catches both a month outside 1–12 (DaysOfMonth gives 0) and a day past the month's end, such
    // as 2023/2/29.
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysOfMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

bool IsValidDate(const Date& date) {
    // No separate month check is needed: DaysOfMonth returns 0 for a bad month, so no day can
    // pass.
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= DaysOfMonth(date.year, date.month);
}

Date DayAfter(const Date& date) {
    if (date.isNull()) return date;
    if (date.day < DaysOfMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
    if (date.month < 12) return {date.year, date.month + 1, 1};
    // Reached only on the last day of December.
    return {date.year + 1, 1, 1};
}

bool IsEntryDate(const Date& date) {
    return IsValidDate(date) && date.year >= kFirstEntryYear && date.year <= kLastEntryYear;
}

bool IsValidDateTime(const DateTime& value) {
    return IsValidDate(value.date) && value.hour >= 0 && value.hour <= 23 && value.minute >= 0 &&
           value.minute <= 59 && value.second >= 0 && value.second <= 59;
}

int Weekday(const Date& date) {
    static constexpr std::array<int, 12> kOffsets{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, so the leap day falls at the end
    // of the counted year. For 2024/1/1: y = 2023, 2023 + 505 − 20 + 5 + 0 + 1 = 2514, and 2514 %
    // 7 = 1, Monday.
    int y = date.month < 3 ? date.year - 1 : date.year;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[date.month - 1] + date.day) % 7;
}

std::string_view JapaneseWeekday(const Date& date) {
    static constexpr std::array<std::string_view, 7> kNames{"日", "月", "火", "水", "木", "金", "土"};
    return kNames[Weekday(date)];
}

std::optional<Date> ParseSlashDate(std::string_view text) {
    // Only the slash form trims blanks; the ISO parsers expect the exact text.
    text = TrimBlanks(text);
    size_t pos = 0;
    auto date = ReadDate(text, pos, '/', 1, 2);
    if (!date || pos != text.size()) return std::nullopt;
    return date;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    size_t pos = 0;
    auto date = ReadDate(text, pos, '-', 2, 2);
    if (!date || pos != text.size()) return std::nullopt;
    return date;
}

std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    size_t pos = 0;
    auto date = ReadDate(text, pos, '-', 2, 2);
    if (!date) return std::nullopt;
    DateTime value{*date};
    if (pos == text.size()) return value;
    // Otherwise exactly one space and a two-digit HH:MM:SS must follow, with nothing after it.
    if (!Expect(text, pos, ' ')) return std::nullopt;
    auto h = ReadNumber(text, pos, 2, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    auto mi = ReadNumber(text, pos, 2, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    auto s = ReadNumber(text, pos, 2, 2);
    if (!s || pos != text.size()) return std::nullopt;
    value.hour = *h;
    value.minute = *mi;
    value.second = *s;
    if (!IsValidDateTime(value)) return std::nullopt;
    return value;
}

std::optional<DateTime> ParseDateTimeText(std::string_view text) {
    // "2024-01-05" fails here because the separator must be '/', and is then read by the ISO
    // parser.
    if (auto date = ParseSlashDate(text)) return DateTime{*date};
    return ParseIsoDateTime(text);
}

std::string ToSlashText(const Date& date) {
    if (date.isNull()) return {};
    char buf[32];
    // %d writes no leading zeros: the fifth of January 2024 becomes "2024/1/5".
    std::snprintf(buf, sizeof buf, "%d/%d/%d", date.year, date.month, date.day);
    return buf;
}

std::string ToIsoText(const Date& date) {
    if (date.isNull()) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::string ToIsoText(const DateTime& value) {
    if (value.date.isNull()) return {};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", ToIsoText(value.date).c_str(), value.hour,
                  value.minute, value.second);
    return buf;
}

}  // namespace zorv
