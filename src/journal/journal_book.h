#pragma once
// The journal book (仕訳帳): every row of Q_仕訳台帳, closing rows marked "*", two printed
// lines per row under the common page header, a new page after more than 80 counted lines.
#include "journal/journal_context.h"
#include "platform/print/printer.h"
#include "platform/text/datetime.h"

namespace zorv {

// Columns of the amounts: wide enough for every 32-bit amount ("-2,147,483,648").
inline constexpr int kJournalBookAmountWidth = 14;
// Blank columns before a record line; line 2 starts under the debit account name.
inline constexpr int kJournalBookLeftColumns = 2;
inline constexpr int kJournalBookLine2Columns = 60;
// A page is ended once its counted lines pass this.
inline constexpr int kJournalBookLineLimit = 80;

// Prints every row of `journal` in its order on `printer` (set up by the caller); `settings`
// gives the business name and `now` the print time. An empty journal prints nothing. The job is
// not ended; the journal's position is kept.
void PrintJournalBook(Printer& printer, Recordset& settings, Recordset& journal, const DateTime& now);

// The "印刷" button: asks, sets the printer up (A4, ＭＳ ゴシック 9), prints the book, ends the
// job and reopens the journal. A journal without a row is said (a beep and a message) before any
// question, and nothing goes to the printer. Returns false when nothing was printed for either
// reason.
bool RunJournalBookPrint(const JournalWindowContext& context);

}  // namespace zorv
