// The bank master on the whole shipped bank list (about 1,100 banks and 29,000 branches): its
// load (connection, recordsets, both lists built), the rebuild of the branch list, and a branch
// added to a large bank (0005, about 700 branches), which ends in that rebuild.
#include <benchmark/benchmark.h>

#include "bank_master_file.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form11.h"
#include "shell/shared_state.h"

namespace {

struct Fixture {
    zorv::ScriptedHost host;
    zorv::WindowManager windows{host};
    std::string path = zorv::bench::BankMasterBenchFile();
    Fixture() { windows.Register<zorv::Form11>("Form11"); }
    zorv::Form11& Open() { return static_cast<zorv::Form11&>(*zorv::OpenBankMaster(windows, path)); }
    void Close() {
        windows.UnloadAll();
        windows.Collect();
    }
};

void BM_Form11Load(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        zorv::Form11& f = fixture.Open();
        benchmark::DoNotOptimize(f.List2.ListCount());
        state.PauseTiming();
        fixture.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Form11Load)->Unit(benchmark::kMillisecond);

void BM_Form11FillBranchList(benchmark::State& state) {
    Fixture fixture;
    zorv::Form11& f = fixture.Open();
    for (auto _ : state) f.FillBranchMasterList();
    state.counters["lines"] = f.List2.ListCount();
    fixture.Close();
}
BENCHMARK(BM_Form11FillBranchList)->Unit(benchmark::kMillisecond);

void BM_Form11AddBranchToLargeBank(benchmark::State& state) {
    Fixture fixture;
    zorv::Form11& f = fixture.Open();
    int bank = 0;
    while (f.List1.List(bank).rfind("0005 ", 0) != 0) ++bank;
    auto db = zorv::Database::Open(fixture.path);
    for (auto _ : state) {
        f.List1.UserSelect(bank);
        f.Command2[1].UserClick();
        state.PauseTiming();
        db->Execute(R"(DELETE FROM "T_支店" WHERE "支店名" = '＊新規支店登録名＊')");
        state.ResumeTiming();
    }
    fixture.Close();
}
BENCHMARK(BM_Form11AddBranchToLargeBank)->Unit(benchmark::kMillisecond);

}  // namespace
