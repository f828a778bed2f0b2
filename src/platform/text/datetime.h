#pragma once
// Calendar dates and date-times as the windows use them: whole fields, no time zone.
#include <compare>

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

}  // namespace zorv
