// Every report of the program on A4 and B5 for the hardest company the paper meets: a
// 40-character business name, 20-character names, full 摘要 and ten-digit amounts. Nothing
// stands off the printable area, no two amounts or texts run into each other, and the long
// name costs the body of a report nothing: it prints at the size it has with the sample's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "platform/text/cp932.h"
#include "shell/every_report_fixture.h"

namespace zorv::testing {
namespace {

// The width of a run's text up to its last character that is not a blank.
double RunWidth(const RecordedRun& run) {
    return Cp932Width(run.text.substr(0, run.text.find_last_not_of(' ') + 1)) * run.font.size / 2;
}

void ExpectOnThePaper(const RecordingPrinter& printer, const Paper& paper) {
    for (const RecordedRun& run : printer.runs()) {
        EXPECT_GE(run.x, -0.01) << "page " << run.page << ": " << run.text;
        EXPECT_LE(run.x + RunWidth(run), paper.width + 0.01) << "page " << run.page << ": " << run.text;
        EXPECT_GE(run.y, -0.01) << "page " << run.page << ": " << run.text;
        EXPECT_LE(run.y + run.font.size, paper.height + 0.01) << "page " << run.page << ": " << run.text;
    }
}

// Two amounts run together where a comma group has four digits ("1,730,3002,001") or an
// amount is followed at once by a negative one ("300-1,999" or "300△1,999"); two texts of one
// height where the second begins before the first ends.
void ExpectNothingTouching(const RecordingPrinter& printer) {
    static const std::regex touching(",[0-9]{4}|,[0-9]{3}(-|△)[0-9]");
    std::map<std::pair<int, long>, std::vector<const RecordedRun*>> rows;
    for (const RecordedRun& run : printer.runs()) {
        EXPECT_FALSE(std::regex_search(run.text, touching)) << "page " << run.page << ": " << run.text;
        rows[{run.page, std::lround(run.y * 100)}].push_back(&run);
    }
    for (auto& [where, runs] : rows) {
        std::sort(runs.begin(), runs.end(), [](const RecordedRun* a, const RecordedRun* b) { return a->x < b->x; });
        for (size_t i = 1; i < runs.size(); ++i) {
            // A right-hand text may begin with the blanks of its print column.
            const std::string& text = runs[i]->text;
            const double lead = static_cast<double>(text.find_first_not_of(' ')) * runs[i]->font.size / 2;
            EXPECT_LE(runs[i - 1]->x + RunWidth(*runs[i - 1]), runs[i]->x + lead + 0.01)
                << "page " << where.first << ": " << runs[i - 1]->text << " | " << text;
        }
    }
}

// The smallest size of the texts that do not carry the business name (or its beginning, where
// a header had to cut it): the report's body.
double BodySize(const RecordingPrinter& printer, const std::string& businessName) {
    double smallest = 1e9;
    for (const RecordedRun& run : printer.runs())
        if (run.text.find(businessName) == std::string::npos) smallest = std::min(smallest, run.font.size);
    return smallest;
}

TEST_F(EveryReportTest, LongNamesAndTenDigitAmountsStayOnThePaperAtTheBodysOwnSize) {
    MakeLongAndLarge();
    const std::string longName = LongName();
    for (const Paper& paper : {kA4Paper, kB5Paper}) {
        for (const Report& report : Reports()) {
            SCOPED_TRACE(std::string(report.name) + " on " + paper.name);
            SetBusinessName(sampleName_);
            const auto withSampleName = Print(report, paper);
            SetBusinessName(longName);
            const auto withLongName = Print(report, paper);
            ASSERT_EQ(withSampleName->finishedJobs(), 1) << host_.LastMessage();
            ASSERT_EQ(withLongName->finishedJobs(), 1) << host_.LastMessage();
            ASSERT_FALSE(withLongName->runs().empty());
            ExpectOnThePaper(*withLongName, paper);
            ExpectNothingTouching(*withLongName);
            // The long name begins with the sample's.
            EXPECT_GE(BodySize(*withLongName, sampleName_), BodySize(*withSampleName, sampleName_));
        }
    }
}

}  // namespace
}  // namespace zorv::testing
