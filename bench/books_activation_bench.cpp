// The books window and the general ledger coming back to the front on a period file of about
// 1,000,000 journal lines with the company's bank accounts: with nothing stored meanwhile (one
// look at the file), and after another connection stored a voucher (every tab, or the shown
// account's ledger, read again), beside the window's load in the same rounds.
// Run: build/bench/zorv_bench --benchmark_filter=BackToFront
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "books/form14.h"
#include "books/form33.h"
#include "paired_runs.h"
#include "period_generator.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

constexpr int kRounds = 5;

// The vouchers a run stores are taken out again afterwards: the file stays as the other
// benchmarks expect it.
constexpr const char* kVoucher = "BENCH-ACTIVATION";

struct BooksWindows {
    ScriptedHost host;
    WindowManager windows{host};
    std::shared_ptr<Database> other;  // another window's connection

    BooksWindows() {
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = bench::FittingBenchFile();
        host.SetNow(DateTime{{2025, 4, 10}, 9, 0, 0});
        windows.Register("Form14", MakeForm14);
        windows.Register("Form33", MakeForm33);
        other = Database::Open(Shared().CurrentDatabasePath);
    }
    ~BooksWindows() {
        windows.UnloadAll();
        windows.Collect();
        other->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" = ?)", {kVoucher});
    }
    // A payment from the first bank account, stored by another window.
    void StoreVoucher() {
        other->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                             "入金", "出金", "銀行コード", "支店コード", "決算仕訳")
                          VALUES (?, ?, '2024-12-01', '振込', '611', '112', 1000, 1000, '0001', '0001001', 0))",
                       {kVoucher, ++stored});
    }
    int stored = 0;
    Form33& OpenLedgerOfDeposits() {
        Form33& ledger = windows.Show<Form33>("Form33");
        for (int i = 0; i < ledger.List2.ListCount(); ++i)
            if (ledger.List2.List(i) == "普通預金") ledger.List2.UserSelect(i);
        return ledger;
    }
};

void BM_BackToFrontNothingStored(benchmark::State& state) {
    BooksWindows w;
    Form14& books = w.windows.Show<Form14>("Form14");
    Form33& ledger = w.OpenLedgerOfDeposits();
    for (auto _ : state) {
        books.UserActivate();
        ledger.UserActivate();
    }
    state.counters["ledger_lines"] = ledger.List1.ListCount();
    state.counters["bank_lines"] = books.List2[0].ListCount();
}
BENCHMARK(BM_BackToFrontNothingStored)->Unit(benchmark::kMicrosecond);

// Each round: the window's load, then a voucher stored elsewhere and the window's activation,
// which reads the file again; `lines` counts the lines of the list that shows the voucher.
void CompareRereadWithLoad(benchmark::State& state, const std::function<Window&(BooksWindows&)>& open,
                           const std::function<int(Window&)>& lines) {
    BooksWindows w;
    bench::PairedRuns runs;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            Window* window = nullptr;
            const double load = bench::SecondsOf([&] { window = &open(w); });
            w.StoreVoucher();
            const double reread = bench::SecondsOf([&] { window->UserActivate(); });
            runs.Add(reread, load);
            state.counters["lines"] = lines(*window);
            w.windows.UnloadAll();
            w.windows.Collect();
        }
    }
    runs.Report(state, "reread", "load");
}

// The books window: every tab read again; the lines of the first bank book.
void BM_BackToFrontBooksAfterAVoucher(benchmark::State& state) {
    CompareRereadWithLoad(
        state, [](BooksWindows& w) -> Window& { return w.windows.Show<Form14>("Form14"); },
        [](Window& books) { return static_cast<Form14&>(books).List2[0].ListCount(); });
}
BENCHMARK(BM_BackToFrontBooksAfterAVoucher)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The general ledger: the account list and the ledger of 普通預金 (the load includes its click).
void BM_BackToFrontLedgerAfterAVoucher(benchmark::State& state) {
    CompareRereadWithLoad(
        state, [](BooksWindows& w) -> Window& { return w.OpenLedgerOfDeposits(); },
        [](Window& ledger) { return static_cast<Form33&>(ledger).List1.ListCount(); });
}
BENCHMARK(BM_BackToFrontLedgerAfterAVoucher)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zorv
