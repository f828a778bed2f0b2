/*
 * Implements page and position handling on top of the back-end hooks. A drawing call opens a page
 * lazily through EnsurePage, while NewPage only marks the page closed. EndDoc and KillDoc call the
 * back end only when a page was started, then reset the counters for the next job.
 */
#include "platform/print/printer.h"

#include <cmath>

#include "platform/text/format.h"

namespace zorv {

std::string PrintItem::NumberText(std::int64_t value) {
    return NumberItemText(value);
}

double Printer::FontSizeToFit(std::string_view text, double width) const {
    const double wide = textWidth(text);
    if (wide <= width || wide <= 0 || width <= 0) return font_.size;
    // Scales the size by the width ratio and rounds down to tenths: size 9, text 120 wide, width
    // 100 gives floor(75)/10 = 7.5.
    return std::floor(font_.size * width / wide * 10) / 10;
}

void Printer::EnsurePage() {
    if (pageOpen_) return;
    pageOpen_ = true;
    ++pagesStarted_;
    // Pages are numbered from 1 within each job.
    BeginPage(pagesStarted_);
}

void Printer::Print(std::initializer_list<PrintItem> items, bool continueLine) {
    std::string line;
    for (const PrintItem& item : items) line += item.text();
    if (!line.empty()) {
        EnsurePage();
        DrawText(x_, y_, line, font_);
    }
    if (continueLine) {
        // A continued line keeps y and moves x past the printed text.
        x_ += MeasureWidth(line, font_);
    } else {
        // An empty statement still moves down one line of the current font.
        y_ += MeasureHeight(line.empty() ? std::string_view("1") : std::string_view(line), font_);
        x_ = 0;
    }
}

void Printer::Line(double x1, double y1, double x2, double y2) {
    EnsurePage();
    DrawLine(ToPoints(x1), ToPoints(y1), ToPoints(x2), ToPoints(y2));
    // Line and Box leave the current position at their second point.
    x_ = ToPoints(x2);
    y_ = ToPoints(y2);
}

void Printer::Box(double x1, double y1, double x2, double y2) {
    EnsurePage();
    DrawBox(ToPoints(x1), ToPoints(y1), ToPoints(x2), ToPoints(y2));
    x_ = ToPoints(x2);
    y_ = ToPoints(y2);
}

void Printer::NewPage() {
    // The back end is not told here; the next drawing call starts the page.
    pageOpen_ = false;
    x_ = 0;
    y_ = 0;
}

void Printer::EndDoc() {
    if (pagesStarted_ > 0) FinishJob();
    pageOpen_ = false;
    pagesStarted_ = 0;
    x_ = 0;
    y_ = 0;
}

void Printer::KillDoc() {
    if (pagesStarted_ > 0) AbandonJob();
    pageOpen_ = false;
    pagesStarted_ = 0;
    x_ = 0;
    y_ = 0;
}

}  // namespace zorv
