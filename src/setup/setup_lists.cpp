/*
 * Builds the item lists of the setup window's year, month and day boxes and reads typed whole
 * numbers. WholeNumberOfAnySize parses text into a bounded 64-bit value, WholeNumber narrows it to
 * the 32-bit range, and BeyondAmountLimit words the refusal for a figure past that range.
 */
#include "setup/setup_lists.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv::setup {

namespace {

std::string Numbered(int n, const char* pattern, const char* suffix) {
    return Format(static_cast<std::int64_t>(n), pattern) + suffix;
}


}  // namespace

std::vector<std::string> ColumnTexts(Recordset& rs, const char* field) {
    std::vector<std::string> texts;
    const int index = rs.FieldIndex(field);
    // The field index is looked up once, before the walk, and the cursor is left past the last
    // row.
    for (rs.MoveFirst(); !rs.IsEmpty() && !rs.Eof(); rs.MoveNext()) texts.push_back(rs.Text(index));
    return texts;
}

void SetItems(ListControl& list, const std::vector<std::string>& items) {
    list.Clear();
    for (const std::string& item : items) list.AddItem(item);
}

std::vector<std::string> YearItems(int first, int last) {
    std::vector<std::string> items;
    // When first is after last the loop never runs and no item is given.
    for (int year = first; year <= last; ++year) items.push_back(Numbered(year, "0000", "年"));
    return items;
}

std::vector<std::string> MonthItems() {
    std::vector<std::string> items;
    for (int month = 1; month <= 12; ++month) items.push_back(Numbered(month, "#0", "月"));
    return items;
}

std::vector<std::string> DayItems(int days) {
    std::vector<std::string> items;
    for (int day = 1; day <= days; ++day) items.push_back(Numbered(day, "#0", "日"));
    return items;
}

int DaysOrFullMonth(const Date& date) {
    if (date.isNull()) return 31;
    return o::DaysInMonth(static_cast<std::int16_t>(date.year), static_cast<std::int16_t>(date.month));
}

std::optional<std::int64_t> WholeNumberOfAnySize(const std::string& text, bool separators) {
    constexpr long long kBound = 10'000'000'000LL;  // past the 32-bit range either way
    // Blanks are trimmed at both ends only; a blank between digits fails the digit test below.
    std::size_t pos = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (pos == std::string::npos) return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
    // A sign with no digit after it, as "-", leaves pos past end and reads as nothing.
    if (pos > end) return std::nullopt;
    long long value = 0;
    for (; pos <= end; ++pos) {
        const char c = text[pos];
        // A separator stands only between two digits.
        if (c == ',' && separators && pos > 0 && pos < end && text[pos - 1] >= '0' && text[pos - 1] <= '9' &&
            text[pos + 1] >= '0' && text[pos + 1] <= '9')
            continue;
        if (c < '0' || c > '9') return std::nullopt;
        // Clamping at each step keeps value at most 100,000,000,009, so it cannot overflow;
        // "99999999999" reads as 10,000,000,000.
        value = std::min(value * 10 + (c - '0'), kBound);
    }
    return negative ? -value : value;
}

std::optional<std::int32_t> WholeNumber(const std::string& text, bool separators) {
    const std::optional<std::int64_t> value = WholeNumberOfAnySize(text, separators);
    // A clamped value lies outside the 32-bit range, so it is refused here too: "3000000000" gives
    // nothing.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string BeyondAmountLimit(std::int64_t value) {
    // Any value above 0 names the upper limit 2,147,483,647; any other value names the lower
    // limit.
    const bool above = value > 0;
    const std::int64_t limit = above ? INT32_MAX : INT32_MIN;
    return "記録できる金額（" + Format(limit, kBankAmount) + "円）を" + (above ? "超えます" : "下回ります");
}

}  // namespace zorv::setup
