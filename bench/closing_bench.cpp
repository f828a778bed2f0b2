// The closing window's totals pass on a period file of about 1,000,000 journal lines, beside
// `ledger balance` (the ledger command-line tool, Debian package ledger) on the same vouchers
// written as a ledger journal. Run: build/bench/zorv_bench --benchmark_filter=Totals
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "closing/form34.h"
#include "ledger_journal.h"
#include "period_generator.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

// About three lines per voucher.
constexpr int kVouchers = 333334;

struct ClosingFile {
    std::string path;
    std::string ledgerJournal;
    long long lines = 0;
};

const ClosingFile& File() {
    static ClosingFile file = [] {
        ClosingFile f;
        f.path = bench::BenchFile(kVouchers);
        f.ledgerJournal = f.path + ".ledger";
        auto db = Database::Open(f.path);
        f.lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
        if (!std::filesystem::exists(f.ledgerJournal)) bench::WriteLedgerJournal(*db, f.ledgerJournal);
        return f;
    }();
    return file;
}

// 決算処理's pass: both routines in one transaction, the first time over stale totals.
void BM_TotalsPass(benchmark::State& state) {
    const ClosingFile& file = File();
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = file.path;
    ScriptedHost host;
    host.SetNow(DateTime{{2025, 4, 10}, 9, 0, 0});
    WindowManager windows(host);
    windows.Register("Form34", [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
    auto& form = windows.Show<Form34>("Form34");
    auto db = Database::Open(file.path);
    for (auto _ : state) {
        state.PauseTiming();
        db->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 0, "貸方合計" = 0, "期末貸借合計" = 0, "期末残高" = 0)");
        state.ResumeTiming();
        benchmark::DoNotOptimize(form.RunTotalsPass());
    }
    state.counters["journal lines"] = static_cast<double>(file.lines);
    windows.UnloadAll();
}
BENCHMARK(BM_TotalsPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same sums by `ledger balance` over the period, on the converted journal.
void BM_TotalsByLedgerBalance(benchmark::State& state) {
    const ClosingFile& file = File();
    const std::string command =
        "ledger -f '" + file.ledgerJournal + "' -b 2024/04/01 -e 2025/04/01 balance > /dev/null";
    if (std::system("command -v ledger > /dev/null") != 0) {
        state.SkipWithError("ledger is not installed (apt-get install ledger)");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("ledger failed");
    }
    state.counters["journal lines"] = static_cast<double>(file.lines);
}
BENCHMARK(BM_TotalsByLedgerBalance)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace zorv
