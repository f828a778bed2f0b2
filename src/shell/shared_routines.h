#pragma once
// The shared module `o`: text, date and printer routines that every window uses.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/text/datetime.h"
#include "platform/ui/window.h"
#include "shell/era.h"

namespace zorv::o {

// `text` fitted to exactly `width` code-page-932 bytes: padded with blanks, or cut at a
// character boundary (a double-byte character that would straddle the last byte becomes one
// blank). A width of 0 or less empties the caller's `text` too and returns the empty text.
std::string FitToByteWidth(std::string& text, std::int32_t width);

// The era year of `date`: the era's name, the year within it and "年" ("令和6年"), "元年" for
// the era's first calendar year. `eras` are the rows of Q_年号コード; the era is the latest
// one starting on or before the date. Empty when no era starts on or before the date.
std::string FormatEraYear(const std::vector<Era>& eras, const Date& date);

// The days of a month by the Gregorian rule, or 0 for a month outside 1 to 12.
std::int16_t DaysInMonth(const std::int16_t& year, const std::int16_t& month);

// Starts a print job's settings: scale to points, then CurrentX, CurrentY, font name and size.
// The paper code (9 for A4, 13 for B5) is accepted and not applied: the paper is the one chosen
// in the printer setup.
void SetupPrinter(Printer& printer, const std::int16_t& paperCode, const float& x, const float& y,
                  const std::string& fontName, const std::int16_t& size);

// Prints `text` as one line centred on the page at `size` points (smaller where the text would be
// wider than the printable width: it then fills that width), then restores the font size the
// printer had, rounded to a whole number (half to even).
void PrintCentered(Printer& printer, const std::int16_t& size, const std::string& text);

// A function window's caption from its own 会計設定 row: the business name, " 第", the period
// number, "期　会計 " and the window's title (an empty or Null name is left out, so the caption
// then begins with " 第").
std::string FormCaptionText(const std::string& businessName, std::int64_t period, const std::string& title);
// `SetFormCaption`: sets `window`'s caption from the current row of its `settings` recordset.
void SetFormCaption(Window& window, const Recordset& settings, const std::string& title);

// Moves down `n` steps of 1.3 heights of "1" and back to the left edge (n <= 0: only the
// left edge).
void AdvancePrinterLines(Printer& printer, const std::int16_t& n);

// Moves down the gap after a printed line (0.3 heights of "111") and back to the left edge.
void AddPrinterLineGap(Printer& printer);

}  // namespace zorv::o
