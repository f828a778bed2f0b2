/*
 * Routines the windows share: fitting text to a code-page-932 column width, naming an era year,
 * month lengths, window captions, and the printer's settings, centred lines and vertical steps in
 * points. AdvancePrinterLines and AddPrinterLineGap move the print position down and return it to
 * the left edge, and the reports build their line spacing from these two.
 */
#include "shell/shared_routines.h"

#include <cmath>

#include "platform/text/cp932.h"
#include "platform/text/format.h"

namespace zorv::o {

// A width of 0 or less also empties the caller's text.
std::string FitToByteWidth(std::string& text, std::int32_t width) {
    if (width <= 0) {
        text.clear();
        return {};
    }
    int length = Cp932Width(text);
    if (length == width) return text;
    if (length < width) {
        std::string result;
        result.reserve(text.size() + (width - length));
        result.append(text);
        result.append(static_cast<size_t>(width - length), ' ');
        return result;
    }
    std::string result;
    result.reserve(static_cast<size_t>(width) * 3);
    int count = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t start = pos;
        int charWidth = Cp932CharWidth(NextCodePoint(text, pos));
        // Example: at width 5, a double-width character arriving at count 4 does not fit (6 > 5);
        // one blank takes the last column, so the result is exactly 5 wide.
        if (count + charWidth > width) {
            if (charWidth == 2 && count + 1 == width) result.push_back(' ');
            break;
        }
        result.append(text, start, pos - start);
        count += charWidth;
    }
    return result;
}

std::string FormatEraYear(const std::vector<Era>& eras, const Date& date) {
    const Era* found = nullptr;
    for (const Era& era : eras) {
        // Keeps the latest start on or before the date; of two eras with one start, the earlier in
        // the list is kept.
        if (era.start <= date && (!found || found->start < era.start)) found = &era;
    }
    // A null date gives empty text even when an era was found.
    if (!found || date.isNull()) return {};
    // Counted by calendar year: an era starting in 2019 gives 6 for a date in 2024, and 1 (元年) for
    // a date in its first year.
    int year = date.year - found->start.year + 1;
    if (year == 1) return found->name + "元年";
    return found->name + Format(static_cast<std::int64_t>(year), kWholeNumber) + "年";
}

std::int16_t DaysInMonth(const std::int16_t& year, const std::int16_t& month) {
    return static_cast<std::int16_t>(DaysOfMonth(year, month));
}

// The paper code is not used.
void SetupPrinter(Printer& printer, const std::int16_t& /*paperCode*/, const float& x, const float& y,
                  const std::string& fontName, const std::int16_t& size) {
    printer.setScaleMode(ScaleMode::Points);
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.setFontName(fontName);
    printer.setFontSize(size);
}

void PrintCentered(Printer& printer, const std::int16_t& size, const std::string& text) {
    // nearbyint under the default rounding mode saves 10.5 as 10 and 11.5 as 12.
    double saved = std::nearbyint(printer.fontSize());  // the default rounding: half to even
    printer.setFontSize(size);
    // A text wider than the paper (a long business name on B5) prints as large as the paper holds.
    printer.setFontSize(printer.FontSizeToFit(text, printer.scaleWidth()));
    // Centred by half the printable width less half the text's width at the fitted size.
    float x = static_cast<float>(printer.scaleWidth()) / 2 - static_cast<float>(printer.textWidth(text)) / 2;
    printer.setCurrentX(x);
    printer.Print({text});
    printer.setFontSize(saved);
}

void AdvancePrinterLines(Printer& printer, const std::int16_t& n) {
    for (int i = 0; i < n; ++i) {
        double h = printer.textHeight("1");
        // Each step is measured anew at the current font.
        printer.setCurrentY(printer.currentY() + h + h * 0.3);
    }
    // Back to the left edge even when n is 0 or less.
    printer.setCurrentX(0);
}

void AddPrinterLineGap(Printer& printer) {
    printer.setCurrentY(printer.currentY() + printer.textHeight("111") * 0.3);
    printer.setCurrentX(0);
}

std::string FormCaptionText(const std::string& businessName, std::int64_t period, const std::string& title) {
    // The period is written as plain digits by std::to_string, and "期" is followed by a full-width
    // space.
    return businessName + " 第" + std::to_string(period) + "期　会計 " + title;
}

void SetFormCaption(Window& window, const Recordset& settings, const std::string& title) {
    window.setCaption(FormCaptionText(settings.Text("事業所名"), settings.Int64("会計年度"), title));
}

}  // namespace zorv::o
