// The closing window on a period file of about 1,000,000 journal lines whose year's totals fit
// the total columns, so that the totals pass stores its totals and commits: the pass beside
// `ledger balance` (the ledger command-line tool, Debian package ledger) on the same vouchers
// written as a ledger journal, and the window's whole load beside the pass alone.
// The tax settlement's press beside the window's load on the same file.
// Run: build/bench/zorv_bench --benchmark_filter='Totals|Form34'
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "closing/form34.h"
#include "ledger_journal.h"
#include "paired_runs.h"
#include "period_generator.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

constexpr int kRounds = 5;

struct ClosingFile {
    std::string path;
    std::string ledgerJournal;
    long long lines = 0;
};

const ClosingFile& File() {
    static ClosingFile file = [] {
        ClosingFile f;
        f.path = bench::FittingBenchFile();
        f.ledgerJournal = f.path + ".ledger";
        auto db = Database::Open(f.path);
        f.lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
        if (!std::filesystem::exists(f.ledgerJournal)) bench::WriteLedgerJournal(*db, f.ledgerJournal);
        return f;
    }();
    return file;
}

// The closing window on the file, and a connection of its own that makes the totals stale.
struct ClosingWindow {
    ScriptedHost host;
    WindowManager windows{host};
    std::shared_ptr<Database> db;

    explicit ClosingWindow(const ClosingFile& file) {
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file.path;
        host.SetNow(DateTime{{2025, 4, 10}, 9, 0, 0});
        windows.Register("Form34",
                         [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
        db = Database::Open(file.path);
    }
    ~ClosingWindow() { Close(); }
    Form34& Open() {
        Form34& form = windows.Show<Form34>("Form34");
        // A next period's file left by a year update run that was stopped is told on opening;
        // the pass is judged by its own messages.
        host.ClearRecord();
        return form;
    }
    void Close() {
        windows.UnloadAll();
        windows.Collect();
    }
    void MakeTotalsStale() {
        db->Execute(
            R"(UPDATE "T_勘定科目" SET "借方合計" = 0, "貸方合計" = 0, "期末貸借合計" = 0, "期末残高" = 0)");
    }
    // The pass over stale totals; false (and the benchmark skipped) when it does not commit.
    bool Pass(benchmark::State& state, Form34& form) {
        if (form.RunTotalsPass() && host.Messages().empty()) return true;
        state.SkipWithError("the totals pass did not store its totals");
        return false;
    }
};

// 決算処理's pass: both routines in one transaction, the first time over stale totals.
void BM_TotalsPass(benchmark::State& state) {
    const ClosingFile& file = File();
    ClosingWindow window(file);
    Form34& form = window.Open();
    window.MakeTotalsStale();
    if (!window.Pass(state, form)) return;
    for (auto _ : state) {
        state.PauseTiming();
        window.MakeTotalsStale();
        state.ResumeTiming();
        if (!window.Pass(state, form)) return;
    }
    state.counters["journal lines"] = static_cast<double>(file.lines);
}
BENCHMARK(BM_TotalsPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window opened (recordsets, lists, the pass, every statement page) beside the pass alone
// on the open window, in turn; both over stale totals.
void BM_Form34OpenVsTotalsPass(benchmark::State& state) {
    const ClosingFile& file = File();
    ClosingWindow window(file);
    bench::PairedRuns runs;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            window.MakeTotalsStale();
            Form34* form = nullptr;
            const double open = bench::SecondsOf([&] { form = &window.Open(); });
            window.MakeTotalsStale();
            bool stored = true;
            const double pass = bench::SecondsOf([&] { stored = window.Pass(state, *form); });
            window.Close();
            if (!stored) return;
            runs.Add(open, pass);
        }
    }
    runs.Report(state, "open", "pass");
    state.counters["journal lines"] = static_cast<double>(file.lines);
}
BENCHMARK(BM_Form34OpenVsTotalsPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The million-line file with what the tax settlement posts to (仮払金, 未払消費税, 雑収入, 租税公課),
// the rate of 10 % and 原則課税 with 切捨て; made once beside the fitting file.
const std::string& SettlementFile() {
    static const std::string path = [] {
        const std::filesystem::path folder = bench::BenchFolder() / "settlement";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "ベンチ第1期.mdb").string();
        if (std::filesystem::exists(file)) return file;
        const std::string building = file + ".part";
        std::filesystem::copy_file(File().path, building, std::filesystem::copy_options::overwrite_existing);
        {
            auto db = Database::Open(building);
            db->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類",
                           "借貸区分", "適用") VALUES ('135', '仮払金', '資産の部', '流動資産', '他流動資産', 0, 1),
                           ('213', '未払消費税', '負債の部', '流動負債', '他流動負債', 1, 1),
                           ('616', '租税公課', '経常損益', '販売管理費', '販売管理費', 0, 1),
                           ('712', '雑収入', '経常損益', '営業外収益', '営業外収益', 1, 1))");
            db->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2",
                           "中分類2", "小分類2") SELECT "勘定科目コード", "勘定科目名", "消費税", "簡易課税", "大分類", "中分類",
                           "小分類" FROM "T_勘定科目" WHERE "勘定科目コード" IN ('135', '213', '616', '712'))");
            db->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2019-10-01', 10, 8))");
            db->Execute(R"(UPDATE "会計設定" SET "申告区分" = '3', "端数処理" = '1')");
        }
        std::filesystem::rename(building, file);
        return file;
    }();
    return path;
}

// 消費税精算仕訳登録 pressed on the open window (the settlement walked, posted, and the
// statements refreshed after it) beside the window's own load, in turn, on the file with
// 処理方法 1 (外税) or 2 (内税). Each press finds no settlement posted.
void BM_TaxSettlementPressVsForm34Open(benchmark::State& state) {
    const std::string method = state.range(0) == 1 ? "1" : "2";
    ClosingFile file;
    file.path = SettlementFile();
    ClosingWindow window(file);
    window.db->Execute(R"(UPDATE "会計設定" SET "処理方法" = ?)", {method});
    const auto journalLines = window.db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
    bench::PairedRuns runs;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            window.db->Execute(R"(DELETE FROM "T_仕訳" WHERE "決算仕訳" <> 0)");
            Form34* form = nullptr;
            const double open = bench::SecondsOf([&] { form = &window.Open(); });
            form->SSTab1.UserSelectTab(0);  // the window opens on the trial balance
            const double press = bench::SecondsOf([&] { form->Command1[5].UserClick(); });
            const bool posted =
                window.db->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "決算仕訳" <> 0)").Int64() > 0;
            const bool quiet = window.host.Messages().empty();
            window.Close();
            if (!posted || !quiet) {
                state.SkipWithError(("the settlement did not post: " + window.host.LastMessage()).c_str());
                return;
            }
            runs.Add(press, open);
        }
    }
    runs.Report(state, "press", "open");
    state.counters["journal lines"] = static_cast<double>(journalLines);
}
BENCHMARK(BM_TaxSettlementPressVsForm34Open)
    ->ArgName("method")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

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
