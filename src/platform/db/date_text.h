#pragma once
// Dates as the period file stores them ('YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS') and as the windows
// write them ("2024/4/1", parts without leading zeros).
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace zorv {

bool IsValidDate(int year, int month, int day);

// Reads "y/m/d" or "y-m-d" (1 to 4 digit year, 1 or 2 digit month and day), optionally followed
// by a blank and "h:mm" or "h:mm:ss". Nothing for an impossible or malformed text.
std::optional<DateTime> ParseDateTimeText(std::string_view text);
std::optional<Date> ParseDateText(std::string_view text);

std::string ToIsoDate(const Date& date);              // "2024-04-01"; "" for no date
std::string ToIsoDateTime(const DateTime& dateTime);  // "2024-04-01 09:05:00"

}  // namespace zorv
