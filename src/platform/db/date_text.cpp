/*
 * Reads the date texts that windows type and the file stores into Date and DateTime, and writes
 * them back in ISO form. ParseDateTimeText walks the text once with a position that ReadNumber
 * advances, and it rejects anything left over. ParseDateText keeps only the date part of that
 * result.
 */
#include "platform/db/date_text.h"

#include <cstdio>

namespace zorv {

namespace {

// Reads 1..maxDigits decimal digits at `pos`; -1 when there are none.
int ReadNumber(std::string_view text, std::size_t& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    // Reading stops at maxDigits, so "20240" read as a year gives 2024 and leaves "0" for the
    // separator check, which then fails.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    // Returning -1 lets the range checks that follow reject a missing part.
    return digits == 0 ? -1 : value;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Example: 2000 and 2024 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

std::optional<DateTime> ParseDateTimeText(std::string_view text) {
    std::size_t pos = 0;
    DateTime result;
    result.date.year = ReadNumber(text, pos, 4);
    if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return std::nullopt;
    // The same separator must appear twice, so "2024/4-1" is refused.
    char separator = text[pos++];
    result.date.month = ReadNumber(text, pos, 2);
    if (pos >= text.size() || text[pos] != separator) return std::nullopt;
    ++pos;
    result.date.day = ReadNumber(text, pos, 2);
    if (!IsValidDate(result.date.year, result.date.month, result.date.day)) return std::nullopt;
    // Without a time part, the DateTime's own hour, minute and second stay as they were
    // constructed.
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        result.hour = ReadNumber(text, pos, 2);
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        result.minute = ReadNumber(text, pos, 2);
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            result.second = ReadNumber(text, pos, 2);
        }
        // A missing hour or minute reads as -1 and fails this check.
        if (result.hour < 0 || result.hour > 23 || result.minute < 0 || result.minute > 59 ||
            result.second < 0 || result.second > 59)
            return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    return result;
}

std::optional<Date> ParseDateText(std::string_view text) {
    auto dateTime = ParseDateTimeText(text);
    if (!dateTime) return std::nullopt;
    return dateTime->date;
}

std::string ToIsoDate(const Date& date) {
    if (date.isNull()) return {};
    char buffer[48];
    // The buffer holds three ints of any value, so an out-of-range field cannot be cut off.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string ToIsoDateTime(const DateTime& dateTime) {
    if (dateTime.date.isNull()) return {};
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", dateTime.date.year,
                  dateTime.date.month, dateTime.date.day, dateTime.hour, dateTime.minute, dateTime.second);
    return buffer;
}

}  // namespace zorv
