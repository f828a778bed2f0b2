#pragma once
// What the printed reports of the journal book, the cash book, the bank books and the general
// ledger share: the composed printed line, the page header and the line counter.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/text/datetime.h"
#include "platform/ui/host.h"

namespace zorv {

// The blank columns that begin the page header and the ordinary lines of these reports.
inline constexpr int kReportLeftColumns = 10;

// One printed line as a single print statement: `blankColumns` spaces, then the items one
// after another; the last item ends the line. The caller follows it with AddPrinterLineGap or
// goes straight on, as the report prints. A line wider than the paper (an amount too long for
// its column widens its line) prints at the size at which it fits, so that nothing is cut.
void PrintReportLine(Printer& printer, int blankColumns, std::initializer_list<PrintItem> items);

// The page header's texts: "【" business name "】", the title (the ledger adds the account
// name), the print time and the page label (four blanks, "ページ", ...).
struct ReportHeader {
    std::string businessName;
    std::string title;
    DateTime printTime;
    std::string pageLabel;
};

// A line that stands on the sheet by itself, whatever size the report's body prints at: in the
// printer's font where it fits; else smaller, down to two thirds of that size; and where it
// is still too wide, `cuttable` loses its end so that the rest of the line stands whole (smaller
// still only where even that is not enough). The line is `blankColumns` blanks, `lead`,
// `cuttable` and `rest`. The print position moves down as after a line in the printer's font,
// and the font is left as it was.
void PrintFittedLine(Printer& printer, int blankColumns, const std::string& lead, const std::string& cuttable,
                     const std::string& rest);

// The header line alone: 10 blank columns, "【", name, "】", title, the print time formatted
// "   yyyy/mm/dd(aaa) hh:mm", the page label and the page: a page number is printed as a number
// item; a report that writes its page number as plain digits passes them as a text. The setup
// lists begin the line with fewer blank columns. A line too wide for the paper is fitted on its
// own (PrintFittedLine), cut at the business name: the title, time and page always print.
void PrintHeaderLine(Printer& printer, const ReportHeader& header, const PrintItem& page,
                     int blankColumns = kReportLeftColumns);

// The whole page header: AdvancePrinterLines(1), the header line, AddPrinterLineGap,
// AdvancePrinterLines(1).
void PrintPageHeader(Printer& printer, const ReportHeader& header, const PrintItem& page);

// On paper narrower than the report's lines (B5 portrait: a report laid out for A4 runs past its
// right edge) the font becomes the largest size, in tenths of a point, at which a line of
// `columns` half-width columns fits the printable width, so that every column prints whole.
// Where the line fits, the font is left as it is. The header line is not counted: it fits itself.
void FitFontToColumns(Printer& printer, int columns);

// Draws a print job with `print` and ends it. When the data or the printer fails part way, the
// job is abandoned (nothing is printed and no half file is left), the user hears a beep and
// reads why, and the result is false.
bool PrintOrAbandon(Host& host, Printer& printer, const std::function<void()>& print,
                    const std::string& title = {});

// One choice of a print (a ticked box): whether it is chosen, and why it prints nothing now
// (no routine, or an empty text, when it prints something).
struct ReportChoice {
    bool chosen = false;
    std::function<std::string()> nothingToPrint;
};

// Says why a print prints nothing, as every print says it, before any question: a beep and
// `why` in an OK box. No question follows and nothing goes to the printer.
void SayNothingToPrint(Host& host, const std::string& why);

// Before a print of chosen reports asks its question. With no choice chosen it says `choose`
// (which boxes to tick); else `prepare` runs, when given (it brings what the reports read up to
// date, or refuses with its own message by returning false), and when every chosen report would
// print nothing it says why, one line each. True when the print may ask and print.
bool ChoicesReadyToPrint(Host& host, const std::vector<ReportChoice>& choices, const std::string& choose,
                         const std::function<bool()>& prepare = {});

// True when `lines` more printed lines, each followed by its gap, would run past the bottom of
// the printable area.
bool PageFull(const Printer& printer, int lines);

// The line counter of a report with its page number. Counter 0 means a header is due before the
// next line; every printed line counts 1; after a record's lines, a counter above the limit
// starts a new page.
class LineCounter {
  public:
    // The counter after the standard page header.
    static constexpr std::int16_t kAfterHeader = 3;

    explicit LineCounter(std::int16_t limit) : limit_(limit) {}

    std::int16_t counter() const { return counter_; }
    std::int16_t page() const { return page_; }
    std::int16_t limit() const { return limit_; }
    bool HeaderDue() const { return counter_ == 0; }

    // The header has been printed; the counter takes its value after the header.
    void HeaderPrinted(std::int16_t counterAfterHeader = kAfterHeader) { counter_ = counterAfterHeader; }
    void CountLine() { ++counter_; }
    // After a record's lines: past the limit, a new page (counter 0, next page number).
    // With `roomNeeded` > 0 also when that many more lines would not fit on the paper (a
    // limit counted for one paper can be more than another printer's page holds).
    // Returns true when a page was ended.
    bool EndRecord(Printer& printer, int roomNeeded = 0);

  private:
    std::int16_t limit_;
    std::int16_t counter_ = 0;
    std::int16_t page_ = 1;
};

// A paged report with the standard page header: prints the header when one is due, then the
// line, and counts it.
class PagedReport {
  public:
    PagedReport(Printer& printer, ReportHeader header, std::int16_t lineLimit);

    Printer& printer() { return printer_; }
    LineCounter& lines() { return lines_; }
    const ReportHeader& header() const { return header_; }

    // Prints the page header now if one is due (the lines do this themselves).
    void HeaderIfDue();
    // One counted line of the report: the header if due, the line, then AddPrinterLineGap
    // unless `gapAfter` is false.
    void Line(int blankColumns, std::initializer_list<PrintItem> items, bool gapAfter = true);
    // After a record's lines: a new page when the counter has passed the limit (or, with
    // `roomNeeded`, when that many more lines would not fit on the paper).
    void EndRecord(int roomNeeded = 0) { lines_.EndRecord(printer_, roomNeeded); }

  private:
    Printer& printer_;
    ReportHeader header_;
    LineCounter lines_;
};

}  // namespace zorv
