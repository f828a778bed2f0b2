#pragma once
// Small routines of the setup window's choice lists and boxes: the items of a recordset's
// column, the year, month and day items of the date boxes, and selecting a box's whole text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/text/datetime.h"
#include "platform/ui/controls.h"

namespace zorv::setup {

// One field of every row of `rs`, walked from its first row (none for an empty recordset).
std::vector<std::string> ColumnTexts(Recordset& rs, const char* field);
// Clears the list and adds `items` in order.
void SetItems(ListControl& list, const std::vector<std::string>& items);

// "2024年" for each year from `first` to `last`.
std::vector<std::string> YearItems(int first, int last);
// "1月" to "12月".
std::vector<std::string> MonthItems();
// "1日" to `days` followed by "日".
std::vector<std::string> DayItems(int days);
// The days of the month of `date`; 31 for no date.
int DaysOrFullMonth(const Date& date);

// A whole number in the signed 32-bit range, blanks around it and a sign allowed; with
// `separators`, also thousands separators between its digits ("1,200,000"). Nothing for any
// other text: a decimal part, a letter, a number outside the range.
std::optional<std::int32_t> WholeNumber(const std::string& text, bool separators = false);
// The same text read whatever its size, so that a number outside the 32-bit range can be told
// from a text that is no number; a value beyond ±10,000,000,000 reads as that bound.
std::optional<std::int64_t> WholeNumberOfAnySize(const std::string& text, bool separators = false);
// A figure outside the file's amount fields, in a refusal: the limit it passes
// ("記録できる金額（2,147,483,647円）を超えます").
std::string BeyondAmountLimit(std::int64_t value);

}  // namespace zorv::setup
