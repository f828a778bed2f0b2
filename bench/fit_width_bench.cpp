// Filling a list of a year's journal: every line has five text columns fitted to byte widths.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "shell/shared_routines.h"

namespace {

using zorv::o::FitToByteWidth;

struct Row {
    std::string description, customer, debit, credit, bank;
};

// Rows cycle through fixed samples by index: row 7 takes descriptions[1], the empty customer, 普通預金
// as debit, 旅費交通費 as credit and banks[3]. The credit index (i + 3) % 6 always differs from i % 6,
// so debit and credit never match.
std::vector<Row> MakeRows(int count) {
    const char* descriptions[] = {"事務用品購入",    "売上 ｶﾌﾞｼｷｶﾞｲｼｬ 5月分",          "普通預金へ入金 ①",
                                  "Office supplies", "交通費（電車・バス）～月末精算", ""};
    const char* customers[] = {"株式会社山田商店", "ﾔﾏﾀﾞｼｮｳﾃﾝ", "", "髙橋工務店", "ABC Trading"};
    const char* accounts[] = {"現金", "普通預金", "売上高", "消耗品費", "旅費交通費", "売掛金"};
    const char* banks[] = {"三井住友銀行", "ゆうちょ銀行", "", "Ⅰ信用金庫"};
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.push_back(
            {descriptions[i % 6], customers[i % 5], accounts[i % 6], accounts[(i + 3) % 6], banks[i % 4]});
    }
    return rows;
}

void BM_FillFiveColumns(benchmark::State& state) {
    std::vector<Row> rows = MakeRows(static_cast<int>(state.range(0)));
    zorv::Cp932Width("表");  // the width table is built once, outside the timing
    for (auto _ : state) {
        size_t bytes = 0;
        for (Row& r : rows) {
            // Five fitted fields joined by four spaces; the byte sum gives the loop a result the
            // compiler must keep.
            std::string line = FitToByteWidth(r.description, 36) + " " + FitToByteWidth(r.customer, 20) +
                               " " + FitToByteWidth(r.debit, 12) + " " + FitToByteWidth(r.credit, 12) + " " +
                               FitToByteWidth(r.bank, 14);
            bytes += line.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Items are rows filled, so the rate reads as rows per second: iterations times the row count
    // argument.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillFiveColumns)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BuildWidthTable(benchmark::State& state) {
    // Each iteration looks up the width of one character through the width table.
    for (auto _ : state) benchmark::DoNotOptimize(zorv::Cp932CharWidth(U'表'));
}
BENCHMARK(BM_BuildWidthTable);

}  // namespace
