// The year update on a period file of 1,000,000 journal lines, beside copying the same file with
// `cp` in the same run: the update (consistent copy, totals pass, roll-over, deletion of the
// year's rows, integrity check, rename) against the plain copy it starts from.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "closing/year_update.h"
#include "period_generator.h"
#include "platform/db/database.h"

namespace zorv {
namespace {

namespace stdfs = std::filesystem;

struct WorkFiles {
    std::string folder;
    std::string source;  // the million-line file with amounts that fit
    std::int64_t lines = 0;
};

const WorkFiles& Files() {
    static WorkFiles files = [] {
        WorkFiles f;
        f.source = bench::FittingBenchFile();
        f.folder = stdfs::path(f.source).parent_path().string();
        auto db = Database::Open(f.source);
        f.lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
        return f;
    }();
    return files;
}

void RemoveResult(const std::string& path) {
    std::error_code ec;
    stdfs::remove(path, ec);
}

void BM_CopyWithCp(benchmark::State& state) {
    const WorkFiles& files = Files();
    const std::string copy = files.folder + "/cp-copy.mdb";
    const std::string command = "cp '" + files.source + "' '" + copy + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        state.PauseTiming();
        RemoveResult(copy);
        state.ResumeTiming();
    }
    state.counters["journal lines"] = static_cast<double>(files.lines);
    state.counters["MB"] = static_cast<double>(stdfs::file_size(files.source)) / 1e6;
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_YearUpdate(benchmark::State& state) {
    const WorkFiles& files = Files();
    YearUpdatePlan plan = PlanYearUpdate(files.source);
    for (auto _ : state) {
        BuildNextPeriodFile(plan);
        state.PauseTiming();
        RemoveResult(plan.targetPath);
        state.ResumeTiming();
    }
    state.counters["journal lines"] = static_cast<double>(files.lines);
}
BENCHMARK(BM_YearUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zorv
