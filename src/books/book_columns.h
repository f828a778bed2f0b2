#pragma once
// The columns that the books' and the ledger's list lines and printed lines share: texts fitted
// to a width in code-page-932 bytes, the date shown once per day, amounts and running balances.
//
// Amounts are 32-bit yen and their columns are wide enough for every one of them
// ("-2,147,483,648", 14 characters). Balances are summed in 64 bits; their column is as wide
// and a balance beyond it is never cut: it widens its line instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/datetime.h"
#include "shell/period_db.h"

namespace zorv::books {

// Every 32-bit amount formatted "###,###,##0" fits in this many characters.
inline constexpr int kAmountWidth = 14;
inline constexpr int kBalanceWidth = 14;
inline constexpr int kDateWidth = 12;

// `n` blanks.
std::string Blanks(int n);
// `text` fitted to `width` bytes (blanks for an empty text).
std::string TextColumn(std::string text, int width);

// The amount column of the side a line does not touch: hyphens across the column.
std::string DashColumn();
// An amount or balance formatted "###,###,##0" right-aligned in `width`; a longer text is kept
// whole.
std::string BalanceColumn(std::int64_t balance, int width = kBalanceWidth);

// The label of a book's opening line, whose amount stands in the balance column.
inline constexpr const char* kCarriedForward = "前期より繰り越し";

// What a journal line adds to a book: the counter account, the amounts it shows in the first
// (入金 or 借方) and the second (出金 or 貸方) amount column (none: the column's filler), and
// what it adds to the balance. A line taken on its debit side shows its 入金 against the credit
// account; on its credit side, its 出金 against the debit account.
struct BookEntry {
    std::string counter;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> second;
    std::int64_t change = 0;

    std::int64_t Apply(std::int64_t balance) const { return balance + change; }
};
BookEntry EntryOf(const JournalLine& line, bool debitSide, bool raises);
// The entry of a line in the book of an account on `side` (0 the debit side, else the credit
// side): a line that takes the account on that side (`onItsSide`) raises the balance by that
// side's amount; any other lowers it by the other side's.
BookEntry SidedEntryOf(const JournalLine& line, int side, bool onItsSide);

// Which sides of a line a book of several accounts takes in: the debit side when its debit
// account is one of the book's, the credit side likewise.
struct TakenSides {
    bool debit;
    bool credit;
};
// The entry of a line in such a book on `side` (0: its debits raise the balance, else its
// credits do). A line taken on one side only is sided as in SidedEntryOf. A line taken on both
// sides, or on neither, shows each amount of a side it has (an account or an amount) in that
// side's column, against `counter`; on both it moves the balance by the difference of the two,
// on neither not at all.
BookEntry TakenEntryOf(const JournalLine& line, int side, TakenSides taken, const std::string& counter);

// The side of the account on the current row of `rs` from its 借貸区分 field `field`: 0, the
// debit side, only when the field holds 0; any other value, an empty field included, gives 1.
int AccountSide(const Recordset& rs, int field);

// The columns a book's line can hold, left to right.
enum class BookColumn { Date, Description, Customer, Counter, FirstAmount, SecondAmount, Balance, Bank, Branch };

// What one row of a book shows; the layout takes the columns it has.
struct BookCells {
    std::string date;  // the date column's text (DateColumn)
    const JournalLine& line;
    const BookEntry& entry;
    std::int64_t balance;
    std::string filler;  // the amount column the entry does not touch
};

// The one description of a report's line: its columns in order, each with the blanks before it
// and its width in bytes. Every line of the report (its rows, its opening line, the headings
// over a list) is built from it, so that an amount always stands in its column. A text is
// fitted to its column; an amount or balance too long for its column is kept whole and widens
// its own line.
class BookLayout {
  public:
    struct Column {
        BookColumn column;
        int gap;    // blanks before the column
        int width;  // bytes
    };
    BookLayout(std::initializer_list<Column> columns);

    // The same line without `column` and the blanks before it.
    BookLayout Without(BookColumn column) const;

    // The first byte of `column` in a line whose fields all keep their widths.
    int Offset(BookColumn column) const;
    int Width(BookColumn column) const;
    // The bytes of such a line.
    int Width() const;
    const std::vector<Column>& columns() const { return columns_; }

    // The line of a row.
    std::string Line(const BookCells& cells) const;
    // The opening line: `label` from the start of `labelColumn` up to the amount columns, the
    // opening balance in the balance column; nothing after it.
    std::string OpeningLine(BookColumn labelColumn, const std::string& label, std::int64_t balance) const;

  private:
    explicit BookLayout(std::vector<Column> columns) : columns_(std::move(columns)) {}
    const Column& Find(BookColumn column) const;
    std::vector<Column> columns_;
};

// The date column: a line's date formatted "yy/mm/dd(aaa)" when it differs from the last date
// shown in the list (which it then becomes), else blanks. No date gives blanks and leaves the
// last shown date alone; a list starts with none shown.
class DateColumn {
  public:
    std::string Next(const Date& date);

  private:
    std::optional<Date> lastShown_;
};

}  // namespace zorv::books
