#include "books/book_columns.h"

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv::books {

std::string Blanks(int n) {
    return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' ');
}

std::string TextColumn(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string AmountColumn(std::int64_t amount) {
    return RightAlignWhole(Format(amount, kAmount), kAmountWidth);
}

std::string DashColumn() {
    return std::string(kAmountWidth, '-');
}

std::string BalanceColumn(std::int64_t balance, int width) {
    return RightAlignWhole(Format(balance, kAmount), width);
}

std::string BookEntry::AmountColumns(const std::string& filler) const {
    return firstColumn ? AmountColumn(amount) + " " + filler : filler + " " + AmountColumn(amount);
}

BookEntry EntryOf(const JournalLine& line, bool debitSide, bool raises) {
    if (debitSide) return {line.creditName, true, line.debitAmount, raises};
    return {line.debitName, false, line.creditAmount, raises};
}

int AccountSide(const Recordset& rs, int field) {
    return !rs.IsNull(field) && rs.Int(field) == 0 ? 0 : 1;
}

BookEntry SidedEntryOf(const JournalLine& line, int side, bool onItsSide) {
    return EntryOf(line, (side == 0) == onItsSide, onItsSide);
}

std::string DateColumn::Next(const Date& date) {
    if (date.isNull() || (lastShown_ && *lastShown_ == date)) return Blanks(kDateWidth);
    lastShown_ = date;
    return TextColumn(Format(date, "yy/mm/dd(aaa)"), kDateWidth);
}

}  // namespace zorv::books
