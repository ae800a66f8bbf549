#include "bench_registry.h"

#include "baseline_send_more_money.h"
#include "complete_tests.h"
#include "magic_square.h"
#include "results_area.h"
#include "search_state.h"
#include "send_more_money.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The counts never change, and the exhaustive one walks 10^8 leaves: count each once per run.
std::int64_t CountOnce(std::int64_t (*completeTests)())
{
    static std::map<std::int64_t (*)(), std::int64_t> counted;
    const auto [entry, isNew] = counted.try_emplace(completeTests, 0);
    if (isNew) {
        entry->second = completeTests();
    }
    return entry->second;
}

// Runs one search from level 1 on a fresh state, its output kept in memory.
void RunSearch(benchmark::State& state, void (*search)(std::int32_t), bool allDifferent,
               std::int64_t (*completeTests)())
{
    for (auto _ : state) {
        state.PauseTiming();
        SearchState = SearchStateFields{};
        SearchState.AllDifferentRequired = allDifferent;
        TextResultsArea area;
        const ResultsAreaBinding binding(area);
        state.ResumeTiming();

        search(1);
        benchmark::DoNotOptimize(area.Text().data());
    }
    state.counters["solutions"] = SearchState.SolutionCount;
    state.counters["complete_tests"] = static_cast<double>(CountOnce(completeTests));
}

void Register(const char* name, void (*search)(std::int32_t), std::int64_t (*completeTests)(),
              bool allDifferent = true)
{
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        RunSearch(state, search, allDifferent, completeTests);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterSearchBenchmarks()
{
    Register("Search/SearchSendMoreExhaustive", SearchSendMoreExhaustive, CompleteTestsOfSearchSendMoreExhaustive);
    Register("Search/SearchSendMoreExhaustive/RepeatedDigitsAllowed", SearchSendMoreExhaustive,
             CompleteTestsOfSearchSendMoreExhaustive, false);
    Register("Search/SearchSendMoreMoy", SearchSendMoreMoy, CompleteTestsOfSearchSendMoreMoy);
    Register("Search/SearchSendMoreMax", SearchSendMoreMax, CompleteTestsOfSearchSendMoreMax);
    Register("Search/SearchMagicMoy", SearchMagicMoy, CompleteTestsOfSearchMagicMoy);
    Register("Search/SearchMagicMax", SearchMagicMax, CompleteTestsOfSearchMagicMax);
    Register("Search/SearchMagicFirst", SearchMagicFirst, CompleteTestsOfSearchMagicFirst);

    benchmark::RegisterBenchmark("Baseline/SearchSendMoreExhaustive", [](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(BaselineSearchSendMoreExhaustive());
        }
    })->Unit(benchmark::kMillisecond);
}
