// What a user waits for in the real front end, beside the same window's headless load in the same
// run (in turn, round after round; the medians and the median of the rounds' ratios reported):
//   Form9 on 100,000 vouchers (about 300,000 journal lines), from Show until the front end is
//   idle (shown, laid out and painted on Qt's offscreen platform);
//   Form11 on the whole shipped bank list, likewise;
//   Form14 on about 1,000,000 journal lines brought back to the front after a voucher stored
//   elsewhere (every tab read again), likewise.
// Run: build/bench/zorv_qt_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "bank_master_file.h"
#include "books/form14.h"
#include "journal/form9.h"
#include "paired_runs.h"
#include "period_generator.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "setup/form11.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

constexpr int kRounds = 7;

// Runs the event loop until what the shown window posted (layout, paint) has been handled.
void SettleEvents() {
    for (int round = 0; round < 3; ++round) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// One window's open, headless (`front` false) or with the Qt front end, timed until idle; the
// window is closed afterwards, untimed.
double TimeOpen(bool front, const std::function<void(WindowManager&)>& registerWindow,
                const std::function<Window*(WindowManager&)>& open) {
    ScriptedHost host;
    host.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    registerWindow(windows);
    double seconds = 0;
    if (front) {
        qt::QtFrontEnd frontEnd(windows);
        frontEnd.setQuitOnLastClosed(false);
        seconds = bench::SecondsOf([&] {
            if (open(windows)) SettleEvents();
        });
        windows.UnloadAll();
        SettleEvents();
    } else {
        seconds = bench::SecondsOf([&] { open(windows); });
        windows.UnloadAll();
    }
    windows.Collect();
    return seconds;
}

void CompareFrontWithHeadless(benchmark::State& state, const std::function<void(WindowManager&)>& registerWindow,
                              const std::function<Window*(WindowManager&)>& open) {
    bench::PairedRuns runs;
    for (auto _ : state) {
        TimeOpen(true, registerWindow, open);  // warms the fonts and the file's pages
        for (int round = 0; round < kRounds; ++round) {
            const double shown = TimeOpen(true, registerWindow, open);
            const double headless = TimeOpen(false, registerWindow, open);
            runs.Add(shown, headless);
        }
    }
    runs.Report(state, "shown", "headless");
}

void BM_QtForm9ShownVsHeadlessLoad(benchmark::State& state) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = bench::BenchFile(100000);
    int lines = 0;
    CompareFrontWithHeadless(
        state, [](WindowManager& windows) { RegisterForm9(windows); },
        [&](WindowManager& windows) -> Window* {
            auto* form = static_cast<Form9*>(windows.Show("Form9"));
            if (form) lines = form->List2.ListCount();
            return form;
        });
    state.counters["journal_lines"] = lines;
}
BENCHMARK(BM_QtForm9ShownVsHeadlessLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_QtForm11ShownVsHeadlessLoad(benchmark::State& state) {
    Shared() = SharedState{};
    const std::string path = bench::BankMasterBenchFile();
    CompareFrontWithHeadless(
        state, [](WindowManager& windows) { windows.Register<Form11>("Form11"); },
        [&](WindowManager& windows) { return OpenBankMaster(windows, path); });
}
BENCHMARK(BM_QtForm11ShownVsHeadlessLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The books window on about 1,000,000 journal lines brought back to the front after another
// connection stored a voucher (every tab read again): with its widgets, until the front end is
// idle, beside the same activation headless.
double TimeBooksBackToFront(bool front, Database& other, int round) {
    ScriptedHost host;
    host.SetNow(DateTime{{2025, 4, 10}, 9, 0, 0});
    WindowManager windows(host);
    windows.Register("Form14", MakeForm14);
    std::optional<qt::QtFrontEnd> frontEnd;
    if (front) {
        frontEnd.emplace(windows);
        frontEnd->setQuitOnLastClosed(false);
    }
    windows.Show("Form14");
    if (front) SettleEvents();
    other.Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金",
                         "出金", "銀行コード", "支店コード", "決算仕訳")
                      VALUES ('BENCH-QT-ACTIVATION', ?, '2024-12-01', '振込', '611', '112', 1000, 1000, '0001', '0001001', 0))",
                  {round});
    const double seconds = bench::SecondsOf([&] {
        windows.Show("Form14");
        if (front) SettleEvents();
    });
    windows.UnloadAll();
    if (front) SettleEvents();
    windows.Collect();
    return seconds;
}

void BM_QtBooksBackToFrontShownVsHeadless(benchmark::State& state) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = bench::FittingBenchFile();
    auto other = Database::Open(Shared().CurrentDatabasePath);
    bench::PairedRuns runs;
    int round = 0;
    for (auto _ : state) {
        TimeBooksBackToFront(true, *other, ++round);  // warms the fonts and the file's pages
        for (int i = 0; i < kRounds; ++i) {
            const double shown = TimeBooksBackToFront(true, *other, ++round);
            const double headless = TimeBooksBackToFront(false, *other, ++round);
            runs.Add(shown, headless);
        }
    }
    other->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" = 'BENCH-QT-ACTIVATION')");
    runs.Report(state, "shown", "headless");
}
BENCHMARK(BM_QtBooksBackToFrontShownVsHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zorv

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
