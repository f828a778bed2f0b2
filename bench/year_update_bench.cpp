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

// About three lines per voucher: 333,334 vouchers give close to 1,000,000 journal lines.
constexpr int kVouchers = 333334;

namespace stdfs = std::filesystem;

struct WorkFiles {
    std::string folder;
    std::string source;  // the generated file, amounts scaled, with a carried-profit account
    std::int64_t lines = 0;
};

const WorkFiles& Files() {
    static WorkFiles files = [] {
        WorkFiles f;
        std::string generated = bench::BenchFile(kVouchers);
        f.folder = (stdfs::path(generated).parent_path() / "year-update").string();
        stdfs::create_directories(f.folder);
        f.source = f.folder + "/ベンチ第1期.mdb";
        if (!stdfs::exists(f.source)) {
            stdfs::copy_file(generated, f.source);
            auto db = Database::Open(f.source);
            // The generated amounts summed over a year overflow the 32-bit totals (the update
            // refuses such a file); a thousandth of each keeps the rows and fits.
            db->Execute(R"(UPDATE "T_仕訳" SET "入金" = "入金" / 1000, "出金" = "出金" / 1000)");
            db->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類",
                           "借貸区分", "適用") VALUES ('991', '前期繰越利益', '決算', '決算２', '決算２', 1, 1))");
            // The company's bank accounts, so the bank books' balances are carried over the year.
            db->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高") VALUES
                           ('0001', '0001001', '普通預金', 1000000), ('0001', '0001002', '普通預金', 0),
                           ('0005', '0005010', '当座預金', 500000), ('0005', '0005010', '普通預金', 0))");
        }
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
