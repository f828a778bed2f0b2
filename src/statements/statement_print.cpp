/*
 * Records a statement as a list of steps (lines, gaps and blank lines) and prints it.
 * PrintStatementColumns runs the header, measures every step with StepHeight, cuts each column
 * into pages with SplitIntoPages, then prints page by page, calling the header again on each new
 * page. The measured heights must match the moves PrintPage makes through the shared print
 * routines, since the cuts rest on them. Every column of a page starts from the same top, read
 * from the printer after the header.
 */
#include "statements/statement_print.h"

#include <algorithm>
#include <cmath>

#include "shell/report_print.h"
#include "shell/shared_routines.h"

namespace zorv::statements {

PrintColumn& PrintColumn::Line(const std::string& text, bool gap) {
    items_.push_back({Step::Line, text});
    if (gap) Gap();
    return *this;
}

PrintColumn& PrintColumn::Gap() {
    items_.push_back({Step::Gap, {}});
    return *this;
}

PrintColumn& PrintColumn::BlankLine() {
    items_.push_back({Step::BlankLine, {}});
    return *this;
}

std::vector<std::string> PrintColumn::Texts() const {
    std::vector<std::string> texts;
    for (const Item& item : items_)
        if (item.step == Step::Line) texts.push_back(item.text);
    return texts;
}

namespace {

// Declared here because Widest measures the padded text before the definition below.
std::string PrintedText(const std::string& text);

}  // namespace

double PrintColumn::Widest(const Printer& printer) const {
    double widest = 0;
    for (const Item& item : items_)
        if (item.step == Step::Line) widest = std::max(widest, printer.textWidth(PrintedText(item.text)));
    return widest;
}

namespace {

using Page = std::vector<PrintColumn::Item>;

std::string PrintedText(const std::string& text) {
    // The print column: kReportLeftColumns blanks before the text, counted in every measure and
    // width.
    return std::string(kReportLeftColumns, ' ') + text;
}

// How far a step moves the print position down; the same sums as the printing itself.
double StepHeight(const Printer& printer, const PrintColumn::Item& item) {
    switch (item.step) {
        case PrintColumn::Step::Line:
            return printer.textHeight(PrintedText(item.text));
        case PrintColumn::Step::Gap:
            // If AddPrinterLineGap or AdvancePrinterLines change how far they move, these sums
            // must follow, or pages are cut early or late.
            return printer.textHeight("111") * 0.3;
        case PrintColumn::Step::BlankLine:
            return printer.textHeight("1") * 1.3;
    }
    return 0;
}

// The column cut into pages: a line that would end below `bottom` starts the next page at
// `top`; a page never starts with a gap or a blank line unless it is the first.
std::vector<Page> SplitIntoPages(const Printer& printer, const PrintColumn& column, double top, double bottom) {
    std::vector<Page> pages(1);
    double y = top;
    bool pageHasLine = false;
    for (const PrintColumn::Item& item : column.items()) {
        double height = StepHeight(printer, item);
        if (item.step == PrintColumn::Step::Line) {
            if (pageHasLine && y + height > bottom) {
                pages.emplace_back();
                y = top;
            }
            pageHasLine = true;
        } else if (pages.size() > 1 && pages.back().empty()) {
            continue;
        }
        pages.back().push_back(item);
        y += height;
    }
    return pages;
}

void PrintPage(Printer& printer, double x, const Page& page) {
    for (const PrintColumn::Item& item : page) {
        switch (item.step) {
            case PrintColumn::Step::Line:
                printer.setCurrentX(x);
                printer.Print({PrintedText(item.text)});
                break;
            case PrintColumn::Step::Gap:
                o::AddPrinterLineGap(printer);
                break;
            case PrintColumn::Step::BlankLine:
                o::AdvancePrinterLines(printer, 1);
                break;
        }
    }
}

}  // namespace

void PrintStatementColumns(Printer& printer, const std::function<void()>& header,
                           const std::vector<PlacedColumn>& columns) {
    if (header) header();
    // Taken once after the header and reused by each column, which is what sets the columns side
    // by side.
    double top = std::round(printer.currentY());
    std::vector<std::vector<Page>> paged;
    size_t pageCount = 1;
    for (const PlacedColumn& placed : columns) {
        paged.push_back(SplitIntoPages(printer, placed.column, top, printer.scaleHeight()));
        // The longest column sets the page count; a shorter one prints nothing on the later pages.
        pageCount = std::max(pageCount, paged.back().size());
    }
    for (size_t page = 0; page < pageCount; ++page) {
        if (page > 0) {
            printer.NewPage();
            if (header) header();
            top = std::round(printer.currentY());
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            if (page >= paged[c].size()) continue;
            printer.setCurrentY(top);
            PrintPage(printer, columns[c].x, paged[c][page]);
        }
    }
    // Also for an empty list of columns: the header prints once and the page is ended.
    printer.NewPage();
}

void PrintStatement(Printer& printer, const std::function<void()>& header, const PrintColumn& column) {
    PrintStatementColumns(printer, header, {{0, column}});
}

}  // namespace zorv::statements
