#pragma once
// The Format patterns of the windows and reports, and fixed-width fields.
//
// Number patterns: an optional literal prefix, digit placeholders "#" and "0" with "," for
// thousands grouping and an optional decimal part (".00", ".000"), an optional literal suffix.
// "0" places are always written (zero-padded), "#" places only where the number has a digit;
// at least the digits of the number are always written, however few places the pattern has.
// A negative number gets "-" in front of everything. Examples: "###,###,##0", "########0",
// "#0", "0000", "#0.00".
//
// Date patterns: "yyyy", "yy", "mm"/"m" (month; minutes right after "hh"/"h" or right before
// "ss"/"s"), "dd"/"d", "hh"/"h", "nn"/"n" (minutes), "ss"/"s", "aaa" (the Japanese one-character
// weekday), "aaaa" (its full name, "月曜日"); everything else is written as it stands.
// Examples: "yyyy/mm/dd", "yy/mm/dd(aaa)", "yyyy年mm月dd日", "   yyyy/mm/dd(aaa) hh:mm",
// "yymmddhhmmss". A null date formats as the empty text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace zorv {

// The amount patterns the system uses.
inline constexpr std::string_view kAmount = "###,###,##0";
inline constexpr std::string_view kAmount11 = "##,###,###,##0";
inline constexpr std::string_view kAmount12 = "###,###,###,##0";
inline constexpr std::string_view kBankAmount = "#,###,###,##0";
inline constexpr std::string_view kPlainAmount = "########0";
inline constexpr std::string_view kWholeNumber = "#0";

std::string Format(std::int64_t value, std::string_view pattern);
// Rounds half away from zero to the pattern's decimal places.
std::string Format(double value, std::string_view pattern);
std::string Format(const Date& date, std::string_view pattern);
std::string Format(const DateTime& value, std::string_view pattern);

// `text` right-aligned in a field of `width` characters: padded with blanks on the left; a
// longer text keeps its leftmost `width` characters.
std::string RightAlign(std::string_view text, int width);
// `text` right-aligned in a field of `width` characters, or the whole text when it is longer:
// an amount is never cut.
std::string RightAlignWhole(std::string_view text, int width);
// `text` left-aligned in a field of `width` characters: padded with blanks on the right; a
// longer text keeps its leftmost `width` characters.
std::string LeftAlign(std::string_view text, int width);

// A number as a print statement writes a number item: a blank in place of a plus sign (or "-"),
// the digits, and one trailing blank: " 3 ", "-12 ".
std::string NumberItemText(std::int64_t value);

}  // namespace zorv
