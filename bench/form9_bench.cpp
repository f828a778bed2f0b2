// Form9's load on a period file of about 100,000 journal lines: the database and recordsets
// opened, the combos filled and both lists built. On the million-line file, 登録, 更新 and 削除
// beside the window's own load.
// Run: build/bench/zorv_bench --benchmark_filter='Form9'

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "paired_runs.h"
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

// A copy of the million-line file for the presses, which write to it (and take back what they wrote).
std::string Form9PressFile() {
    static const std::string path = [] {
        const std::filesystem::path folder = zorv::bench::BenchFolder() / "form9press";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "ベンチ第1期.mdb").string();
        if (!std::filesystem::exists(file)) {
            const std::string building = file + ".part";
            std::filesystem::copy_file(zorv::bench::BenchFile(zorv::bench::kMillionLineVouchers), building,
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(building, file);
        }
        std::fprintf(stderr, "period file: %s\n", file.c_str());
        return file;
    }();
    return path;
}

// One press of 仕訳入力 (1 登録, 2 更新, 3 削除) on the million-line file beside the window's own
// load, in turn, round after round: each round loads the window, registers a two-line voucher in
// the middle of the year, recalls it and updates it, and deletes it; the press of the argument is
// timed. The recall's click is reported beside it.
void BM_Form9PressVsLoad(benchmark::State& state) {
    const int pressed = static_cast<int>(state.range(0));
    zorv::Shared() = zorv::SharedState{};
    zorv::Shared().CurrentDatabasePath = Form9PressFile();
    zorv::ScriptedHost host;
    host.SetNow(zorv::DateTime{{2024, 5, 10}, 10, 0, 0});
    auto db = zorv::Database::Open(Form9PressFile());
    const auto lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
    zorv::bench::PairedRuns runs;
    std::vector<double> recalls;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            zorv::WindowManager windows(host);
            zorv::RegisterForm9(windows);
            zorv::Form9* form = nullptr;
            const double load = zorv::bench::SecondsOf([&] { form = &windows.Show<zorv::Form9>("Form9"); });
            zorv::Shared().EditEnabled = false;
            form->Command1[4].UserClick();  // 編集
            auto enter = [&](auto& box, const std::string& text) {
                form->UserFocus(box);
                box.UserEdit(text);
                form->UserFocus(form->Check1);
            };
            form->Combo2[0].setText("2024年");
            form->Combo2[1].setText("8月");
            form->Combo2[2].setText("15日");
            for (int i = 0; i < 2; ++i) {
                enter(form->Text1[i], "ベンチの仕訳");
                enter(form->Combo1[i], "給与手当");
                enter(form->Combo7[i], "現金");
                enter(form->Text8[i], "1,000");
            }
            host.ClearRecord();
            double press = zorv::bench::SecondsOf([&] { form->Command1[1].UserClick(); });  // 登録
            const std::string number =
                db->QueryValue(R"(SELECT "伝票番号" FROM "T_仕訳" WHERE "摘要" = 'ベンチの仕訳' LIMIT 1)").Text();
            const int line = zorv::FirstLineOfGroup(form->Journal(), "伝票番号", number);
            recalls.push_back(zorv::bench::SecondsOf([&] { form->List2.UserSelect(line); }));
            enter(form->Text1[0], "ベンチの仕訳（訂正）");
            const double update = zorv::bench::SecondsOf([&] { form->Command1[2].UserClick(); });  // 更新
            host.QueueAnswer(zorv::MsgResult::Yes);
            const double remove = zorv::bench::SecondsOf([&] { form->Command1[3].UserClick(); });  // 削除
            const bool quiet = host.Messages().size() == 1 && host.BusyCount() == 0;  // the 削除 question alone
            const bool gone = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "伝票番号" = ?)", {number}).Int64() == 0;
            windows.UnloadAll();
            windows.Collect();
            if (!quiet || !gone || number.empty()) {
                state.SkipWithError(("the presses did not store quietly: " + host.LastMessage()).c_str());
                return;
            }
            if (pressed == 2) press = update;
            if (pressed == 3) press = remove;
            runs.Add(press, load);
        }
    }
    runs.Report(state, "press", "load");
    state.counters["recall_ms"] = zorv::bench::Median(recalls) * 1000;
    state.counters["journal lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Form9PressVsLoad)
    ->ArgName("press")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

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
