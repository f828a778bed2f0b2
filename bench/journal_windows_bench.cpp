// The journal windows on a large period file, each as a whole process beside its peer tool in
// the same run (pairs taken in turn, medians reported; the machine's load makes single runs
// noisy):
//   Form33 opened with the busiest account shown, beside `ledger register` of that account on
//   the same vouchers written as a ledger journal;
//   Form9's load (both lists), beside the sqlite3 tool selecting Q_仕訳台帳 into /dev/null;
//   Form9's peak memory (its process's maximum resident set) beside the period file's size.
// Each on 100,000 vouchers (about 300,000 journal lines) and on a large file: Form33 on about
// 1,000,000 journal lines, Form9 on 1,000,000 vouchers (made once, in ZORV_BENCH_DIR).
// Run: build/bench/zorv_bench --benchmark_filter=Process
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ledger_journal.h"
#include "paired_runs.h"
#include "period_generator.h"

extern char** environ;

namespace zorv {
namespace {

using bench::Median;

constexpr int kRounds = 5;

struct JournalFile {
    std::string path;
    std::string ledgerJournal;
    long long lines = 0;
    std::string busiestCode;
    std::string busiestName;
    double megabytes = 0;
};

const JournalFile& File(int vouchers) {
    static std::map<int, JournalFile> files;
    auto [found, added] = files.try_emplace(vouchers);
    if (!added) return found->second;
    found->second = [vouchers] {
        JournalFile f;
        f.path = bench::BenchFile(vouchers);
        f.ledgerJournal = f.path + ".ledger";
        auto db = Database::Open(f.path);
        f.lines = db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64();
        f.busiestCode = db->QueryValue(R"(SELECT a."勘定科目コード" FROM "T_勘定科目" a
                                          ORDER BY (SELECT count(*) FROM "T_仕訳" j WHERE j."借方コード" = a."勘定科目コード"
                                                    OR j."貸方コード" = a."勘定科目コード") DESC LIMIT 1)")
                            .Text();
        f.busiestName = db->QueryValue(R"(SELECT "勘定科目名" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)",
                                       {f.busiestCode})
                            .Text();
        if (!std::filesystem::exists(f.ledgerJournal)) bench::WriteLedgerJournal(*db, f.ledgerJournal);
        f.megabytes = static_cast<double>(std::filesystem::file_size(f.path)) / (1024.0 * 1024.0);
        return f;
    }();
    return found->second;
}

struct ProcessRun {
    double seconds = 0;
    double peakMegabytes = 0;  // the child's maximum resident set
    bool ok = false;
};

// Runs `arguments` with stdout to /dev/null; the time is from spawn to reaping.
ProcessRun RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs program and peer in turn kRounds times and reports their medians and ratios.
void ComparePair(benchmark::State& state, const JournalFile& file, const std::vector<std::string>& program,
                 const std::vector<std::string>& peer) {
    std::vector<double> programSeconds, peerSeconds, ratios, peaks, peerPeaks;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            ProcessRun ours = RunProcess(program);
            ProcessRun theirs = RunProcess(peer);
            if (!ours.ok || !theirs.ok) {
                state.SkipWithError(ours.ok ? "the peer failed" : "the window probe failed");
                return;
            }
            programSeconds.push_back(ours.seconds);
            peerSeconds.push_back(theirs.seconds);
            ratios.push_back(ours.seconds / theirs.seconds);
            peaks.push_back(ours.peakMegabytes);
            peerPeaks.push_back(theirs.peakMegabytes);
        }
    }
    state.counters["ms"] = Median(programSeconds) * 1000;
    state.counters["peer_ms"] = Median(peerSeconds) * 1000;
    state.counters["ratio"] = Median(ratios);
    state.counters["worst_ratio"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["peak_MB"] = Median(peaks);
    state.counters["peer_peak_MB"] = Median(peerPeaks);
    state.counters["file_MB"] = file.megabytes;
    state.counters["peak_per_file"] = Median(peaks) / file.megabytes;
    state.counters["journal_lines"] = static_cast<double>(file.lines);
}

void BM_ProcessForm33BusiestVsLedgerRegister(benchmark::State& state) {
    const JournalFile& file = File(static_cast<int>(state.range(0)));
    if (std::system("command -v ledger > /dev/null") != 0) {
        state.SkipWithError("ledger is not installed (apt-get install ledger)");
        return;
    }
    ComparePair(state, file, {ZORV_WINDOW_PROBE, "form33", file.path, file.busiestName},
                {"ledger", "-f", file.ledgerJournal, "register", "^Account:" + file.busiestCode + "$"});
}
BENCHMARK(BM_ProcessForm33BusiestVsLedgerRegister)
    ->Arg(100000)
    ->Arg(333334)  // about 1,000,000 journal lines
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Also the memory rows: peak_per_file is Form9's peak resident set over the file's size.
void BM_ProcessForm9LoadVsSqliteSelect(benchmark::State& state) {
    const JournalFile& file = File(static_cast<int>(state.range(0)));
    if (std::system("command -v sqlite3 > /dev/null") != 0) {
        state.SkipWithError("the sqlite3 tool is not installed (apt-get install sqlite3)");
        return;
    }
    ComparePair(state, file, {ZORV_WINDOW_PROBE, "form9", file.path},
                {"sqlite3", "-readonly", file.path, R"(SELECT * FROM "Q_仕訳台帳")"});
}
BENCHMARK(BM_ProcessForm9LoadVsSqliteSelect)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorv
