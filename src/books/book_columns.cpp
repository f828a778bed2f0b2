/*
 * Builds the text of book lines: the entry a journal line makes in a book, columns fitted to
 * widths in code-page-932 bytes, and the date shown once per day. An entry from EntryOf,
 * SidedEntryOf or TakenEntryOf is handed, with its line, date text and running balance, to
 * BookLayout::Line. Line walks the layout's columns in order, each after its gap. Offsets, widths
 * and OpeningLine are worked out from the same column list, so opening lines and headings stand
 * over the same bytes as the rows.
 */
#include "books/book_columns.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv::books {

std::string Blanks(int n) {
    // A negative count gives an empty string instead of a huge size_t.
    return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' ');
}

std::string TextColumn(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string DashColumn() {
    return std::string(kAmountWidth, '-');
}

std::string BalanceColumn(std::int64_t balance, int width) {
    return RightAlignWhole(Format(balance, kAmount), width);
}

BookEntry EntryOf(const JournalLine& line, bool debitSide, bool raises) {
    // The amount comes from the side the book takes, and `raises` picks its sign. With debitSide,
    // a debit of 1,200 and raises false, the entry is first 1,200 and change -1,200.
    std::int64_t amount = debitSide ? line.debitAmount : line.creditAmount;
    std::int64_t change = raises ? amount : -amount;
    // Taken on the debit side, the amount stands in the first column against the credit account;
    // otherwise it stands in the second column against the debit account.
    if (debitSide) return {line.creditName, amount, std::nullopt, change};
    return {line.debitName, std::nullopt, amount, change};
}

int AccountSide(const Recordset& rs, int field) {
    // Only a non-null 0 gives the debit side; null or any other value gives 1.
    return !rs.IsNull(field) && rs.Int(field) == 0 ? 0 : 1;
}

BookEntry SidedEntryOf(const JournalLine& line, int side, bool onItsSide) {
    // Side 1 with onItsSide true gives debitSide false, so the credit amount raises the balance;
    // side 1 with onItsSide false takes the debit amount and lowers it.
    return EntryOf(line, (side == 0) == onItsSide, onItsSide);
}

BookEntry TakenEntryOf(const JournalLine& line, int side, TakenSides taken, const std::string& counter) {
    // With exactly one side taken, the line is on its side when that side matches the book's side,
    // e.g. a credit-only line in a side-1 book.
    if (taken.debit != taken.credit) return SidedEntryOf(line, side, (side == 0) == taken.debit);
    BookEntry entry{counter, std::nullopt, std::nullopt, 0};
    // A side shows its amount when it has an account code or a nonzero amount; a side with neither
    // leaves its column to the filler.
    if (!line.debitCode.empty() || line.debitAmount != 0) entry.first = line.debitAmount;
    if (!line.creditCode.empty() || line.creditAmount != 0) entry.second = line.creditAmount;
    if (taken.debit) {
        // With a debit of 10,000 and a credit of 4,000, side 0 moves the balance by +6,000 and
        // side 1 by -6,000; a line taken on neither side keeps change 0.
        std::int64_t difference = std::int64_t{line.debitAmount} - line.creditAmount;
        entry.change = side == 0 ? difference : -difference;
    }
    return entry;
}

BookLayout::BookLayout(std::initializer_list<Column> columns) : columns_(columns) {}

BookLayout BookLayout::Without(BookColumn column) const {
    std::vector<Column> kept;
    // The gap goes with the dropped column, so every kept column keeps its own blanks.
    std::copy_if(columns_.begin(), columns_.end(), std::back_inserter(kept),
                 [&](const Column& c) { return c.column != column; });
    return BookLayout(std::move(kept));
}

const BookLayout::Column& BookLayout::Find(BookColumn column) const {
    for (const Column& c : columns_)
        if (c.column == column) return c;
    // Asking for a column the layout lacks throws logic_error rather than returning a made-up
    // column.
    throw std::logic_error("a book line without the column asked for");
}

int BookLayout::Offset(BookColumn column) const {
    int offset = 0;
    for (const Column& c : columns_) {
        // Each offset adds the gaps and full widths of the columns before it: with Date (gap 0,
        // width 12) and Description (gap 1), Description starts at 13.
        offset += c.gap;
        if (c.column == column) return offset;
        offset += c.width;
    }
    throw std::logic_error("a book line without the column asked for");
}

int BookLayout::Width(BookColumn column) const {
    return Find(column).width;
}

int BookLayout::Width() const {
    int width = 0;
    for (const Column& c : columns_) width += c.gap + c.width;
    return width;
}

std::string BookLayout::Line(const BookCells& cells) const {
    std::string line;
    for (const Column& c : columns_) {
        line += Blanks(c.gap);
        switch (c.column) {
            case BookColumn::Date: line += TextColumn(cells.date, c.width); break;
            case BookColumn::Description: line += TextColumn(cells.line.description, c.width); break;
            case BookColumn::Customer: line += TextColumn(cells.line.customer, c.width); break;
            case BookColumn::Counter: line += TextColumn(cells.entry.counter, c.width); break;
            case BookColumn::FirstAmount:
            case BookColumn::SecondAmount: {
                const std::optional<std::int64_t>& amount =
                    c.column == BookColumn::FirstAmount ? cells.entry.first : cells.entry.second;
                // An amount column with no amount gets the filler. A number longer than its width
                // is kept whole, so the columns after it shift right.
                line += amount ? BalanceColumn(*amount, c.width) : RightAlignWhole(cells.filler, c.width);
                break;
            }
            case BookColumn::Balance: line += BalanceColumn(cells.balance, c.width); break;
            case BookColumn::Bank: line += TextColumn(cells.line.bankName, c.width); break;
            case BookColumn::Branch: line += TextColumn(cells.line.branchName, c.width); break;
        }
    }
    return line;
}

std::string BookLayout::OpeningLine(BookColumn labelColumn, const std::string& label, std::int64_t balance) const {
    const int from = Offset(labelColumn);
    // In the cash list line the label starts at 13, FirstAmount starts at 87 with gap 2, so room
    // is 72. The balance at 117 then follows 32 blanks. Both FirstAmount and Balance must be in
    // the layout.
    const int room = Offset(BookColumn::FirstAmount) - Find(BookColumn::FirstAmount).gap - from;
    return Blanks(from) + TextColumn(label, room) + Blanks(Offset(BookColumn::Balance) - from - room) +
           BalanceColumn(balance, Width(BookColumn::Balance));
}

std::string DateColumn::Next(const Date& date) {
    // A null date gives blanks without touching lastShown_, so a later line of the last shown date
    // stays blank.
    if (date.isNull() || (lastShown_ && *lastShown_ == date)) return Blanks(kDateWidth);
    lastShown_ = date;
    return TextColumn(Format(date, "yy/mm/dd(aaa)"), kDateWidth);
}

}  // namespace zorv::books
