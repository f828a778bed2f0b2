#pragma once
// The printer that reports draw on, line by line, as a printer object does: a current
// position, a font, print statements, new page and end of the job.
//
// Coordinates are in the scale unit (points once the scale is set to points; twips before),
// measured from the top left of the printable area. A page is started only when something is
// drawn on it: a NewPage followed by EndDoc leaves no blank sheet, and a job with nothing
// drawn produces no output at all. Back ends implement the drawing hooks at the bottom.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorv {

enum class ScaleMode { Twips, Points };

// A back end that cannot go on with the job (the device or the file refuses the page).
class PrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One item of a print statement: a text as it stands, or a number printed as a number
// (a blank or "-", the digits, one trailing blank).
class PrintItem {
  public:
    PrintItem(std::string_view text) : text_(text) {}
    PrintItem(const std::string& text) : text_(text) {}
    PrintItem(const char* text) : text_(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) PrintItem(T number)
        : text_(NumberText(static_cast<std::int64_t>(number))) {}

    const std::string& text() const { return text_; }

  private:
    static std::string NumberText(std::int64_t value);
    std::string text_;
};

struct PrinterFont {
    std::string name;
    double size = 0;  // points
    bool bold = false;
};

class Printer {
  public:
    virtual ~Printer() = default;

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }

    double currentX() const { return FromPoints(x_); }
    double currentY() const { return FromPoints(y_); }
    void setCurrentX(double x) { x_ = ToPoints(x); }
    void setCurrentY(double y) { y_ = ToPoints(y); }

    const std::string& fontName() const { return font_.name; }
    void setFontName(const std::string& name) { font_.name = name; }
    double fontSize() const { return font_.size; }
    void setFontSize(double size) { font_.size = size; }
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool bold) { font_.bold = bold; }
    const PrinterFont& font() const { return font_; }

    // Width and height of a text in the current font.
    double textWidth(std::string_view text) const { return FromPoints(MeasureWidth(text, font_)); }
    double textHeight(std::string_view text) const { return FromPoints(MeasureHeight(text, font_)); }
    // The largest font size, in tenths of a point and no larger than the current size, at which
    // `text` is at most `width` wide (the current size when it is already, or for an empty text).
    double FontSizeToFit(std::string_view text, double width) const;

    // The printable area of the page.
    double scaleWidth() const { return FromPoints(PrintableWidth()); }
    double scaleHeight() const { return FromPoints(PrintableHeight()); }

    // A print statement: the items one after another from the current position; then, unless
    // `continueLine`, the position moves to the left edge of the next line (down by the text
    // height); with `continueLine` it stays after the last item on the same line.
    void Print(std::initializer_list<PrintItem> items, bool continueLine = false);

    // A straight line and a rectangle outline between two points.
    void Line(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2);

    // Ends the current page; the next drawing starts a new one at the top left.
    void NewPage();
    // Ends the print job (a job that drew nothing leaves no output).
    void EndDoc();
    // Abandons the print job: what it drew is discarded, nothing is printed or written, and
    // the job is not reported as printed. The next drawing starts a new job.
    void KillDoc();

    // The number of pages started in the current job so far.
    int pagesStarted() const { return pagesStarted_; }

  protected:
    // Hooks of the back end. Positions and sizes are in points.
    virtual double MeasureWidth(std::string_view text, const PrinterFont& font) const = 0;
    virtual double MeasureHeight(std::string_view text, const PrinterFont& font) const = 0;
    virtual double PrintableWidth() const = 0;
    virtual double PrintableHeight() const = 0;
    // Called before the first drawing of a page; the first call of a job starts the job.
    virtual void BeginPage(int pageNumber) = 0;
    virtual void DrawText(double x, double y, std::string_view text, const PrinterFont& font) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x1, double y1, double x2, double y2) = 0;
    // Called at the end of a job that started at least one page.
    virtual void FinishJob() = 0;
    // Called when a job that started at least one page is abandoned.
    virtual void AbandonJob() = 0;

  private:
    double ToPoints(double v) const { return scaleMode_ == ScaleMode::Points ? v : v / 20.0; }
    double FromPoints(double v) const { return scaleMode_ == ScaleMode::Points ? v : v * 20.0; }
    void EnsurePage();

    ScaleMode scaleMode_ = ScaleMode::Twips;
    double x_ = 0;  // points
    double y_ = 0;
    PrinterFont font_{"ＭＳ ゴシック", 9, false};
    bool pageOpen_ = false;
    int pagesStarted_ = 0;
};

}  // namespace zorv
