#pragma once
// Two measures taken in turn, round after round, so that a busy machine slows both alike: their
// medians and the median of the rounds' ratios (first over second) go to the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zorv::bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds that `work` takes.
template <class F>
double SecondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct PairedRuns {
    std::vector<double> first, second, ratios;

    void Add(double firstSeconds, double secondSeconds) {
        first.push_back(firstSeconds);
        second.push_back(secondSeconds);
        ratios.push_back(firstSeconds / secondSeconds);
    }
    // Counters "<first>_ms", "<second>_ms", "ratio" (the median of the rounds' ratios) and
    // "worst_ratio".
    void Report(benchmark::State& state, const std::string& firstName, const std::string& secondName) const {
        if (ratios.empty()) return;
        state.counters[firstName + "_ms"] = Median(first) * 1000;
        state.counters[secondName + "_ms"] = Median(second) * 1000;
        state.counters["ratio"] = Median(ratios);
        state.counters["worst_ratio"] = *std::max_element(ratios.begin(), ratios.end());
    }
};

}  // namespace zorv::bench
