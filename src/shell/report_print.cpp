/*
 * Prints the composed lines, page headers and line counts of the paged reports. PrintReportLine
 * joins its items after a run of blanks and hands a line too wide for the paper to
 * PrintFittedLine, which shrinks the font and, below a floor of two thirds of the body size, cuts
 * the end of one middle text. PagedReport holds a printer, a ReportHeader and a LineCounter: each
 * Line prints the header while the counter is 0, then the line and its gap, and counts it, and
 * EndRecord after a record's lines ends the page. PrintOrAbandon and ChoicesReadyToPrint frame a
 * print job: the checks before it, then its end or its abandonment.
 */
#include "shell/report_print.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {

void PrintReportLine(Printer& printer, int blankColumns, std::initializer_list<PrintItem> items) {
    // A negative count of blank columns gives no blanks.
    std::string line(blankColumns > 0 ? blankColumns : 0, ' ');
    for (const PrintItem& item : items) line += item.text();
    // A line that an amount wider than its column has widened past the paper prints smaller,
    // whole (its trailing blanks print nowhere and do not count).
    std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
    // Only the visible part is measured; a line that fits is printed with its trailing blanks as
    // they are.
    if (printer.textWidth(shown) > printer.scaleWidth()) {
        // With no lead and nothing cuttable, the fitting can only shrink the font, and it may go
        // below the least size.
        PrintFittedLine(printer, 0, "", "", shown);
        return;
    }
    printer.Print({line});
}

namespace {

// The least size of a line fitted on its own: two thirds of the size of the report's body, in
// tenths of a point (6 points for a body of 9).
double LeastFittedSize(double bodySize) {
    // Worked: a body of 9 gives floor(60) / 10 = 6.0; a body of 10 gives floor(66.67) / 10 = 6.6.
    return std::floor(bodySize * 20 / 3) / 10;
}

}  // namespace

void PrintFittedLine(Printer& printer, int blankColumns, const std::string& lead, const std::string& cuttable,
                     const std::string& rest) {
    const std::string blanks(blankColumns > 0 ? blankColumns : 0, ' ');
    std::string line = blanks + lead + cuttable + rest;
    const double room = printer.scaleWidth();
    // A line that fits needs no font change and no explicit move down: the position is left as
    // Print leaves it.
    if (printer.textWidth(line) <= room) {
        printer.Print({line});
        return;
    }
    // Size, position and line pitch are read at the body size, before any change, so that the next
    // line is placed as after a body line.
    const double bodySize = printer.fontSize();
    const double y = printer.currentY();
    const double pitch = printer.textHeight(line);
    const double least = LeastFittedSize(bodySize);
    double size = printer.FontSizeToFit(line, room);
    if (size < least) {
        // At the least size the cuttable text gives up its end, as much as the line needs.
        printer.setFontSize(least);
        // The width of one blank at the least size serves as one column, to estimate how many
        // columns of the cuttable text to drop.
        const double column = printer.textWidth(" ");
        int keep = Cp932Width(cuttable);
        // Example: 25 points too wide with 3-point columns drops ceil(8.33) = 9 columns; a zero
        // column width skips the estimate rather than divide by it.
        if (column > 0) keep -= static_cast<int>(std::ceil((printer.textWidth(line) - room) / column));
        // Drops one more column on each pass until the line fits or nothing of the cuttable text
        // is left; FitToByteWidth is given a copy because it empties its argument at a width of 0
        // or less.
        for (;; --keep) {
            std::string cut = cuttable;
            line = blanks + lead + o::FitToByteWidth(cut, keep) + rest;
            if (keep <= 0 || printer.textWidth(line) <= room) break;
        }
        // Fitted again: where the lead and the rest alone are too wide, this can fall below the
        // least size.
        size = printer.FontSizeToFit(line, room);
    }
    printer.setFontSize(size);
    printer.Print({line});
    printer.setFontSize(bodySize);
    // The font goes back to the body size, and Y moves by the body pitch measured before
    // shrinking, whatever size the line printed at.
    printer.setCurrentY(y + pitch);
}

void PrintHeaderLine(Printer& printer, const ReportHeader& header, const PrintItem& page, int blankColumns) {
    // The business name is the part that gives way, so the brackets, title, print time, label and
    // page stay whole.
    PrintFittedLine(printer, blankColumns, "【", header.businessName,
                    "】" + header.title + Format(header.printTime, "   yyyy/mm/dd(aaa) hh:mm") + header.pageLabel +
                        page.text());
}

void PrintPageHeader(Printer& printer, const ReportHeader& header, const PrintItem& page) {
    o::AdvancePrinterLines(printer, 1);
    PrintHeaderLine(printer, header, page);
    o::AddPrinterLineGap(printer);
    o::AdvancePrinterLines(printer, 1);
}

void FitFontToColumns(Printer& printer, int columns) {
    // A run of '0' stands for `columns` half-width columns; a negative count measures an empty
    // text.
    printer.setFontSize(printer.FontSizeToFit(std::string(columns > 0 ? columns : 0, '0'), printer.scaleWidth()));
}

bool PrintOrAbandon(Host& host, Printer& printer, const std::function<void()>& print, const std::string& title) {
    try {
        print();
    } catch (const std::exception& error) {
        // Only std::exception is caught here; the job is killed before the message appears.
        printer.KillDoc();
        host.Beep();
        host.MsgBox(std::string("帳票を印刷できませんでした。印刷を中止しました。\n") + error.what(), MsgButtons::Ok,
                    title, MsgIcon::Critical);
        return false;
    }
    // EndDoc runs only when the drawing finished without throwing.
    printer.EndDoc();
    return true;
}

void SayNothingToPrint(Host& host, const std::string& why) {
    host.Beep();
    host.MsgBox(why);
}

bool ChoicesReadyToPrint(Host& host, const std::vector<ReportChoice>& choices, const std::string& choose,
                         const std::function<bool()>& prepare) {
    bool chosen = false;
    // A single chosen box is enough to go on.
    for (const ReportChoice& choice : choices) chosen = chosen || choice.chosen;
    if (!chosen) {
        SayNothingToPrint(host, choose);
        return false;
    }
    // The preparation runs only once something is chosen, and before the checks below, so they
    // read what it brought up to date; its refusal adds no message here.
    if (prepare && !prepare()) return false;
    std::string why;
    for (const ReportChoice& choice : choices) {
        if (!choice.chosen) continue;
        // A chosen report with no routine counts as printing something.
        const std::string empty = choice.nothingToPrint ? choice.nothingToPrint() : std::string();
        // The first chosen report that prints ends the checks; the routines after it do not run.
        if (empty.empty()) return true;
        why += (why.empty() ? "" : "\n") + empty;
    }
    SayNothingToPrint(host, why);
    return false;
}

bool PageFull(const Printer& printer, int lines) {
    // The same pitch as the step of AdvancePrinterLines: 1.3 heights of "1" at the current font.
    double pitch = printer.textHeight("1") * 1.3;
    return printer.currentY() + pitch * lines > printer.scaleHeight();
}

bool LineCounter::EndRecord(Printer& printer, int roomNeeded) {
    // No page ends while the counter is at most the limit and either no room is asked for or that
    // many lines still fit.
    if (counter_ <= limit_ && (roomNeeded <= 0 || !PageFull(printer, roomNeeded))) return false;
    printer.NewPage();
    // Counter 0 makes the next HeaderIfDue print the header of the new page.
    counter_ = 0;
    ++page_;
    return true;
}

PagedReport::PagedReport(Printer& printer, ReportHeader header, std::int16_t lineLimit)
    : printer_(printer), header_(std::move(header)), lines_(lineLimit) {}

void PagedReport::HeaderIfDue() {
    if (!lines_.HeaderDue()) return;
    PrintPageHeader(printer_, header_, lines_.page());
    lines_.HeaderPrinted();
}

// Order: the header if due, the line, its gap, then the count; the header's own lines are set by
// HeaderPrinted, not counted here.
void PagedReport::Line(int blankColumns, std::initializer_list<PrintItem> items, bool gapAfter) {
    HeaderIfDue();
    PrintReportLine(printer_, blankColumns, items);
    if (gapAfter) o::AddPrinterLineGap(printer_);
    lines_.CountLine();
}

}  // namespace zorv
