// The general ledger on a period file of 100,000 journal lines: opening Form33 and showing the
// busiest account's ledger, and printing every account's ledger ("全元帳") to the recording
// printer.
#include <benchmark/benchmark.h>

#include "books/form33.h"
#include "period_generator.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

// About three lines per voucher: 33,334 vouchers give close to 100,000 journal lines.
constexpr int kVouchers = 33334;

struct LedgerFile {
    std::string path;
    std::int64_t lines = 0;
    std::string busiest;  // the account with the most journal lines
};

// Both benchmarks share one LedgerFile: the static is filled by the lambda on the first call only,
// so generating the file and the two counting queries stay outside every timed loop.
const LedgerFile& File() {
    static LedgerFile file = [] {
        LedgerFile f;
        f.path = bench::BenchFile(kVouchers);
        auto db = Database::Open(f.path);
        f.lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
        // Each account is ranked by the number of journal lines that name its code as debit or
        // credit; because of the OR, a line with the account on both sides counts once.
        f.busiest = db->QueryValue(R"(SELECT a."勘定科目名" FROM "T_勘定科目" a
                                      ORDER BY (SELECT count(*) FROM "T_仕訳" j WHERE j."借方コード" = a."勘定科目コード"
                                                OR j."貸方コード" = a."勘定科目コード") DESC LIMIT 1)")
                        .Text();
        return f;
    }();
    return file;
}

// Selects the first List2 entry whose text equals the name, as a user click would; when no entry
// matches, nothing is selected and the ledger list keeps what the load showed.
void ClickAccount(Form33& form, const std::string& name) {
    for (int i = 0; i < form.List2.ListCount(); ++i)
        if (form.List2.List(i) == name) {
            form.List2.UserSelect(i);
            return;
        }
}

void BM_OpenLedgerAndShowBusiestAccount(benchmark::State& state) {
    const LedgerFile& file = File();
    Shared().CurrentDatabasePath = file.path;
    ScriptedHost host;
    // A fresh WindowManager each iteration, so the timing covers registering, showing Form33, the
    // click and the unload together.
    for (auto _ : state) {
        WindowManager windows(host);
        windows.Register("Form33", MakeForm33);
        auto& form = windows.Show<Form33>("Form33");
        ClickAccount(form, file.busiest);
        benchmark::DoNotOptimize(form.List1.ListCount());
        // One line of List1 is left out of the ledger-line count.
        state.counters["ledger lines"] = form.List1.ListCount() - 1;
        windows.UnloadAll();
    }
    state.counters["journal lines"] = static_cast<double>(file.lines);
}
BENCHMARK(BM_OpenLedgerAndShowBusiestAccount)->Unit(benchmark::kMillisecond);

void BM_PrintAllLedgers(benchmark::State& state) {
    const LedgerFile& file = File();
    Shared().CurrentDatabasePath = file.path;
    ScriptedHost host;
    WindowManager windows(host);
    windows.Register("Form33", MakeForm33);
    auto& form = windows.Show<Form33>("Form33");
    // The option is set once before the loop and stays set for every timed press.
    form.Option1[1].setValue(true);
    int pages = 0;
    for (auto _ : state) {
        // A new printer for each press, so pagesPerJob and runs hold that press's output only.
        RecordingPrinter printer;
        host.SetPrinter(printer);
        // A Yes is queued before each press for a question the press may ask; the answer is used
        // once.
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[1].Press();
        // The last job's page count, or 0 when the press recorded no job.
        pages = printer.pagesPerJob().empty() ? 0 : printer.pagesPerJob().back();
        state.counters["printed lines"] = static_cast<double>(printer.runs().size());
    }
    state.counters["pages"] = pages;
    state.counters["journal lines"] = static_cast<double>(file.lines);
}
BENCHMARK(BM_PrintAllLedgers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv
