// Opening and walking the journal view on a large period file. Compare with the sqlite3 tool:
//   time sqlite3 <file> "select * from Q_仕訳台帳" > /dev/null
// The file is kept (its path is printed) so the comparison runs on the same data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "period_generator.h"
#include "platform/db/recordset.h"

namespace {

using zorv::bench::BenchFile;

void BM_OpenAndWalkJournal(benchmark::State& state) {
    auto path = BenchFile(static_cast<int>(state.range(0)));
    auto db = zorv::Database::Open(path);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto rs = db->OpenRecordset("Q_仕訳台帳");
        int date = rs->FieldIndex("日付");
        int description = rs->FieldIndex("摘要");
        int debitName = rs->FieldIndex("勘定科目名");
        int creditName = rs->FieldIndex("勘定科目名2");
        int debit = rs->FieldIndex("入金");
        int credit = rs->FieldIndex("出金");
        std::int64_t total = 0;
        std::size_t bytes = 0;
        rows = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            bytes += rs->Text(date).size() + rs->Text(description).size() + rs->Text(debitName).size() +
                     rs->Text(creditName).size();
            total += rs->Int64(debit) - rs->Int64(credit);
            ++rows;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenAndWalkJournal)->Arg(1000)->Arg(33334)->Arg(100000)->Unit(benchmark::kMillisecond);

// The engine's share of the same read: the recordset's statement stepped and every field
// fetched, nothing kept. The gap to BM_OpenAndWalkJournal is the recordset layer's own cost.
void BM_StepJournalInTheEngine(benchmark::State& state) {
    auto db = zorv::Database::Open(BenchFile(static_cast<int>(state.range(0))));
    const zorv::ViewInfo* view = db->FindView("Q_仕訳台帳");
    std::string sql = "SELECT * FROM \"Q_仕訳台帳\" ORDER BY " + view->orderBy;
    std::size_t rows = 0;
    for (auto _ : state) {
        zorv::Statement statement(*db, sql);
        sqlite3_stmt* stmt = statement.handle();
        int columns = sqlite3_column_count(stmt);
        std::size_t bytes = 0;
        rows = 0;
        while (statement.Step()) {
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_TEXT) {
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
                } else {
                    bytes += static_cast<std::size_t>(sqlite3_column_int64(stmt, i) & 1);
                }
            }
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_StepJournalInTheEngine)->Arg(33334)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
