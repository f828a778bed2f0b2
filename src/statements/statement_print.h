#pragma once
// Printing a statement of the closing window: its lines laid out in one or two columns under
// the page header, each line at the report print column, with the closing window's gaps and
// blank lines. A statement longer than the printable height continues on a new page that
// starts with the page header again, so no line is lost off the paper.
#include <functional>
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace zorv::statements {

// The lines of one printed column in the order they are printed.
class PrintColumn {
  public:
    enum class Step { Line, Gap, BlankLine };

    // A printed line (one print statement); with `gap`, AddPrinterLineGap after it.
    PrintColumn& Line(const std::string& text, bool gap = true);
    // AddPrinterLineGap: 0.3 of a line.
    PrintColumn& Gap();
    // AdvancePrinterLines(1): an empty line of 1.3 lines.
    PrintColumn& BlankLine();

    struct Item {
        Step step;
        std::string text;
    };
    const std::vector<Item>& items() const { return items_; }
    // The width of the widest printed line in the printer's current font.
    double Widest(const Printer& printer) const;
    // The printed texts alone, for tests and for the screen.
    std::vector<std::string> Texts() const;

  private:
    std::vector<Item> items_;
};

// A column and where it stands: `x` is the left edge its lines start from (the print column is
// counted from there).
struct PlacedColumn {
    double x = 0;
    PrintColumn column;
};

// Prints the columns side by side from under the page header and ends with a new page.
// `header` prints the page header from the current position (it may be empty: no header).
// When a line of a column would run past the printable height, that column goes on below
// the header of the next page; the other columns keep their own pages. Gaps and blank lines
// that would begin a continued page are dropped.
void PrintStatementColumns(Printer& printer, const std::function<void()>& header,
                           const std::vector<PlacedColumn>& columns);

// One column at the left margin.
void PrintStatement(Printer& printer, const std::function<void()>& header, const PrintColumn& column);

}  // namespace zorv::statements
