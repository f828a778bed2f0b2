/*
 * Prints the journal book. PrintJournalBook walks every journal row from the first, writes two
 * lines per row through a PagedReport and then puts the journal back on the row it stood on.
 * RunJournalBookPrint stops on an empty journal or a No answer. Otherwise it sets the printer up,
 * runs that walk under the busy cursor, and then ends the job and reopens the journal.
 */
#include "journal/journal_book.h"

#include <optional>
#include <string>

#include "platform/text/format.h"
#include "shell/period_db.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"

namespace zorv {

namespace {

// Record line 1 at its widest (a line number of two digits).
constexpr int kLine1Columns = kJournalBookLeftColumns + 12 + 1 + 2 + 1 + 25 + 1 + 16 + 1 + 14 + 3 +
                              kJournalBookAmountWidth + 1 + 14 + 3 + kJournalBookAmountWidth;

constexpr const char* kNoJournalToPrint = "仕訳が登録されていないため、印刷する仕訳帳がありません";

std::string Fit(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

// A Null amount prints as blanks of the full column width, so the account and amount after it stay
// in their columns; any other amount is formatted and right-aligned to that width.
std::string AmountColumn(const Recordset& journal, int field) {
    if (journal.IsNull(field)) return std::string(kJournalBookAmountWidth, ' ');
    return RightAlign(Format(journal.Int64(field), kAmount), kJournalBookAmountWidth);
}

}  // namespace

void PrintJournalBook(Printer& printer, Recordset& settings, Recordset& journal, const DateTime& now) {
    if (journal.IsEmpty()) return;
    // A bookmark exists only when the journal stands on a row; from Bof or Eof nothing is restored
    // and the walk leaves the journal at Eof.
    std::optional<Bookmark> before;
    if (!journal.Bof() && !journal.Eof()) before = journal.GetBookmark();

    const std::string businessName =
        settings.Bof() || settings.Eof() ? std::string() : settings.Text("事業所名");
    PagedReport report(printer, ReportHeader{businessName, " 会計 仕訳帳  ", now, "    ページ "},
                       kJournalBookLineLimit);
    printer.setFontName("ＭＳ ゴシック");
    FitFontToColumns(printer, kLine1Columns);
    o::AdvancePrinterLines(printer, 1);

    const JournalFields fields(journal);
    const int debitAmount = journal.FieldIndex("入金"), creditAmount = journal.FieldIndex("出金");
    std::optional<Date> lastShown;  // none yet: the first dated row shows its date
    for (journal.MoveFirst(); !journal.Eof(); journal.MoveNext()) {
        const JournalLine row = fields.Read(journal);
        std::string dateColumn(12, ' ');
        // A date prints only where it differs from the last one printed. Rows dated 24/04/01,
        // 24/04/01 and 24/04/02 show it on the first and third. A Null date leaves blanks and does
        // not reset the last one shown.
        if (!row.date.isNull() && row.date != lastShown) {
            dateColumn = Fit(Format(row.date, "yy/mm/dd(aaa)"), 12);
            lastShown = row.date;
        }
        report.Line(kJournalBookLeftColumns,
                    {dateColumn, row.closingEntry ? "*" : " ",
                     row.lineNumber > 0 ? Format(std::int64_t{row.lineNumber}, "0") : std::string(" "), " ",
                     Fit(row.description, 25), " ", Fit(row.customer, 16), " ", Fit(row.debitName, 14), "   ",
                     AmountColumn(journal, debitAmount), " ", Fit(row.creditName, 14), "   ",
                     AmountColumn(journal, creditAmount)},
                    false);
        report.Line(kJournalBookLine2Columns, {Fit(row.bankName, 15), " ", Fit(row.branchName, 15)}, false);
        report.EndRecord(2);  // also when the paper (B5, Letter) holds fewer lines than the count
    }
    if (before) journal.SetBookmark(*before);
}

bool RunJournalBookPrint(const JournalWindowContext& context) {
    Host& host = context.host;
    // The book prints every row of the journal the window shows: without one there is no book.
    if (context.journal.IsEmpty()) {
        SayNothingToPrint(host, kNoJournalToPrint);
        return false;
    }
    if (host.MsgBox("Ａ４用紙に印刷します 準備はよろしいですか？", MsgButtons::YesNo, "仕訳帳") !=
        MsgResult::Yes)
        return false;
    Printer& printer = host.printer();
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    try {
        BusyCursor busy(host);
        PrintJournalBook(printer, context.settings, context.journal, host.Now());
    } catch (const DbError& error) {
        host.Beep();
        host.MsgBox(std::string("仕訳帳を印刷できませんでした。\n") + error.what());
    }
    printer.EndDoc();
    if (context.reopenJournal) context.reopenJournal();
    return true;
}

}  // namespace zorv
