/*
 * Implements the recording back end. Drawing calls append runs and shapes tagged with the current
 * job and page. FinishJob closes a job by storing its last page number, and AbandonJob drops what
 * the unfinished job drew. The job number is derived from the count of finished jobs, so it only
 * advances on FinishJob. PageLines rebuilds readable lines from the runs for assertions.
 */
#include "platform/print/recording_printer.h"

#include <algorithm>
#include <cmath>

#include "platform/text/cp932.h"

namespace zorv {

RecordingPrinter::RecordingPrinter(double width, double height) : width_(width), height_(height) {}

void RecordingPrinter::BeginPage(int pageNumber) {
    page_ = pageNumber;
    // One-shot: the trigger is cleared before throwing, so a retried job prints that page
    // normally.
    if (failAtPage_ > 0 && pageNumber == failAtPage_) {
        failAtPage_ = 0;
        throw PrinterError("プリンタが応答しません。");
    }
}

void RecordingPrinter::AbandonJob() {
    // Nothing of an abandoned job stays on record; the job number is not used up.
    const int job = CurrentJob();
    std::erase_if(runs_, [job](const RecordedRun& r) { return r.job == job; });
    std::erase_if(shapes_, [job](const RecordedShape& s) { return s.job == job; });
    ++abandonedJobs_;
}

double RecordingPrinter::MeasureWidth(std::string_view text, const PrinterFont& font) const {
    // Width in points: for "AB" at size 10, Cp932Width gives 2, so 2 × 10 / 2 = 10; a double-byte
    // "あ" also gives 10.
    return Cp932Width(text) * font.size / 2.0;
}

double RecordingPrinter::MeasureHeight(std::string_view, const PrinterFont& font) const {
    return font.size;
}

void RecordingPrinter::DrawText(double x, double y, std::string_view text, const PrinterFont& font) {
    runs_.push_back({CurrentJob(), page_, x, y, std::string(text), font});
}

void RecordingPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    shapes_.push_back({CurrentJob(), page_, false, x1, y1, x2, y2});
}

void RecordingPrinter::DrawBox(double x1, double y1, double x2, double y2) {
    shapes_.push_back({CurrentJob(), page_, true, x1, y1, x2, y2});
}

std::vector<RecordedRun> RecordingPrinter::PageRuns(int page, int job) const {
    std::vector<RecordedRun> result;
    std::copy_if(runs_.begin(), runs_.end(), std::back_inserter(result),
                 [&](const RecordedRun& r) { return r.job == job && r.page == page; });
    return result;
}

std::vector<std::string> RecordingPrinter::PageLines(int page, int job) const {
    std::vector<RecordedRun> runs = PageRuns(page, job);
    // Runs within 0.001 points of height count as one row, ordered by x; the stable sort keeps
    // drawing order for exact ties.
    std::stable_sort(runs.begin(), runs.end(), [](const RecordedRun& a, const RecordedRun& b) {
        if (std::fabs(a.y - b.y) > 0.001) return a.y < b.y;
        return a.x < b.x;
    });
    std::vector<std::string> lines;
    double lastY = -1;
    for (const RecordedRun& run : runs) {
        // A new line starts whenever the height differs from the previous run's by more than the
        // tolerance.
        if (lines.empty() || std::fabs(run.y - lastY) > 0.001) lines.emplace_back();
        lines.back() += run.text;
        lastY = run.y;
    }
    return lines;
}

}  // namespace zorv
