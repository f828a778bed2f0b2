// The bank master on the whole shipped bank list (about 1,100 banks and 29,000 branches): its
// load (connection, recordsets, both lists built), the rebuild of the branch list, and a branch
// added to a large bank (0005, about 700 branches), which ends in that rebuild.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form11.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"

namespace {

// Imports a CSV file of the master data (a header line of column names, no quoting, an empty
// field is Null) into `table`.
void ImportCsv(zorv::Database& db, const std::string& csv, const std::string& table) {
    std::ifstream in(std::string(ZORV_SOURCE_DIR) + "/data/master/" + csv);
    auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        return fields;
    };
    std::string line;
    std::getline(in, line);
    std::vector<std::string> columns = split(line);
    std::string sql = "INSERT INTO \"" + table + "\" (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", \"" : "\"") + columns[i] + "\"";
    sql += ") VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    while (std::getline(in, line)) {
        std::vector<zorv::Value> values;
        for (const std::string& field : split(line)) values.push_back(field.empty() ? zorv::Value() : zorv::Value(field));
        db.Execute(sql, values);
    }
}

std::string BankBenchFile() {
    const char* folder = std::getenv("ZORV_BENCH_DIR");
    std::filesystem::path base = folder ? folder : (std::filesystem::temp_directory_path() / "zorv-bench");
    std::filesystem::create_directories(base);
    auto path = (base / "金融機関ベンチ第1期.mdb").string();
    if (!std::filesystem::exists(path)) {
        auto db = zorv::CreatePeriodFile(path);
        zorv::Transaction transaction(*db);
        db->Execute(R"(INSERT INTO "会計設定" (rid, "事業所名", "会計年度") VALUES (1, 'ベンチ商事', 1))");
        ImportCsv(*db, "banks.csv", "T_銀行");
        ImportCsv(*db, "branches.csv", "T_支店");
        transaction.Commit();
    }
    std::fprintf(stderr, "period file: %s\n", path.c_str());
    return path;
}

struct Fixture {
    zorv::ScriptedHost host;
    zorv::WindowManager windows{host};
    std::string path = BankBenchFile();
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
