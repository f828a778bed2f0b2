#pragma once
// A printer that records what a report draws, for tests: every text run with its job, page,
// position and font, every line and box. Fixed metrics: a character is half the font size
// wide per code-page-932 byte (so a double-byte character is a full size wide), and a text is
// one font size high.
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace zorv {

struct RecordedRun {
    int job = 0;   // 1 for the first job
    int page = 0;  // 1 for the first page of its job
    double x = 0;  // points
    double y = 0;
    std::string text;
    PrinterFont font;
};

struct RecordedShape {
    int job = 0;
    int page = 0;
    bool box = false;  // a rectangle; else a line
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class RecordingPrinter : public Printer {
  public:
    // The printable area in points (A4 less 5 mm margins by default).
    explicit RecordingPrinter(double width = 566.9, double height = 813.5);

    const std::vector<RecordedRun>& runs() const { return runs_; }
    const std::vector<RecordedShape>& shapes() const { return shapes_; }
    // Makes the back end refuse the given page of the next job (1 for its first page) with a
    // PrinterError, as a printer that goes off line or a disk that fills up does.
    void FailAtPage(int page) { failAtPage_ = page; }
    // Jobs abandoned with KillDoc after drawing something; their runs are dropped.
    int abandonedJobs() const { return abandonedJobs_; }

    // Jobs ended with at least one page drawn; and the pages of each of them.
    int finishedJobs() const { return static_cast<int>(pagesPerJob_.size()); }
    const std::vector<int>& pagesPerJob() const { return pagesPerJob_; }

    // The text lines of one page of a job, top to bottom: the runs that stand at the same
    // height joined from left to right.
    std::vector<std::string> PageLines(int page, int job = 1) const;
    // The runs of one page of a job, in the order they were drawn.
    std::vector<RecordedRun> PageRuns(int page, int job = 1) const;

  protected:
    double MeasureWidth(std::string_view text, const PrinterFont& font) const override;
    double MeasureHeight(std::string_view text, const PrinterFont& font) const override;
    double PrintableWidth() const override { return width_; }
    double PrintableHeight() const override { return height_; }
    void BeginPage(int pageNumber) override;
    void DrawText(double x, double y, std::string_view text, const PrinterFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    void FinishJob() override { pagesPerJob_.push_back(page_); }
    void AbandonJob() override;

  private:
    int CurrentJob() const { return static_cast<int>(pagesPerJob_.size()) + 1; }

    double width_;
    double height_;
    int page_ = 0;
    std::vector<RecordedRun> runs_;
    std::vector<RecordedShape> shapes_;
    std::vector<int> pagesPerJob_;
    int failAtPage_ = 0;
    int abandonedJobs_ = 0;
};

}  // namespace zorv
