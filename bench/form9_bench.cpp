// Form9's load on a period file of about 100,000 journal lines: the database and recordsets
// opened, the combos filled and both lists built.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "journal/form9.h"
#include "period_generator.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"

namespace {

std::string Form9BenchFile() {
    auto path = (zorv::bench::BenchFolder() / "仕訳入力ベンチ第1期.mdb").string();
    if (!std::filesystem::exists(path)) {
        zorv::bench::GeneratePeriodFile(path, 33334);  // three lines a voucher on average
        auto db = zorv::Database::Open(path);
        zorv::Transaction transaction(*db);
        for (int t = 0; t < 30; ++t)
            for (int line = 1; line <= 3; ++line)
                db->Execute(
                    R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金")
                               VALUES (?, ?, '定型', '611', '111', 1000, 1000))",
                    {"2401010000" + std::to_string(10 + t), line});
        transaction.Commit();
    }
    std::fprintf(stderr, "period file: %s\n", path.c_str());
    return path;
}

void BM_Form9Load(benchmark::State& state) {
    zorv::Shared().CurrentDatabasePath = Form9BenchFile();
    zorv::ScriptedHost host;
    host.SetNow(zorv::DateTime{{2024, 5, 10}, 10, 0, 0});
    std::size_t lines = 0;
    for (auto _ : state) {
        zorv::WindowManager windows(host);
        zorv::RegisterForm9(windows);
        auto& form = windows.Show<zorv::Form9>("Form9");
        lines = static_cast<std::size_t>(form.List2.ListCount());
        benchmark::DoNotOptimize(form.List1.ListCount());
        windows.UnloadAll();
        windows.Collect();
    }
    state.counters["journal_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Form9Load)->Unit(benchmark::kMillisecond)->Iterations(5);

// The journal list's fill alone (the window's own share of the load).
void BM_Form9FillJournalList(benchmark::State& state) {
    zorv::Shared().CurrentDatabasePath = Form9BenchFile();
    zorv::ScriptedHost host;
    host.SetNow(zorv::DateTime{{2024, 5, 10}, 10, 0, 0});
    zorv::WindowManager windows(host);
    zorv::RegisterForm9(windows);
    auto& form = windows.Show<zorv::Form9>("Form9");
    for (auto _ : state) form.FillJournalList();
    windows.UnloadAll();
    windows.Collect();
}
BENCHMARK(BM_Form9FillJournalList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The part of the load that is the journal's own reading, for comparison.
void BM_Form9JournalOpen(benchmark::State& state) {
    auto db = zorv::Database::Open(Form9BenchFile());
    for (auto _ : state) benchmark::DoNotOptimize(db->OpenRecordset("Q_仕訳台帳")->RecordCount());
}
BENCHMARK(BM_Form9JournalOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A window's opening of its period file alone (the connection and the checks made on it before
// any recordset is read), as every function window's load starts.
void BM_OpenWindowDatabase(benchmark::State& state) {
    zorv::SharedState shared;
    shared.CurrentDatabasePath = Form9BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(zorv::OpenWindowDatabase(shared));
}
BENCHMARK(BM_OpenWindowDatabase)->Unit(benchmark::kMicrosecond);

// The check of the file against the shipped schema alone, on an open connection.
void BM_CheckPeriodFile(benchmark::State& state) {
    auto db = zorv::Database::Open(Form9BenchFile());
    for (auto _ : state) zorv::CheckPeriodFile(*db);
}
BENCHMARK(BM_CheckPeriodFile)->Unit(benchmark::kMicrosecond);

}  // namespace
