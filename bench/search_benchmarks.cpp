/*
 * Registers a timed benchmark for each search and for the textbook baseline. Register wraps a
 * search in a lambda that Google Benchmark calls later, and RunSearch then repeats it, resetting
 * the shared SearchState before each iteration. The baseline keeps its own state, so it needs no
 * such preparation.
 */
#include "bench_registry.h"

#include "baseline_send_more_money.h"
#include "magic_square.h"
#include "results_area.h"
#include "search_state.h"
#include "send_more_money.h"

#include <benchmark/benchmark.h>

namespace {

// Runs one search from level 1 on a fresh state, its output kept in memory; reports the
// solutions and how many complete assignments or grids one run handed to its final test.
void RunSearch(benchmark::State& state, void (*search)(std::int32_t), bool allDifferent)
{
    std::int64_t completeTests = 0;
    for (auto _ : state) {
        // Resetting the state and binding the output area stay outside the measured time.
        state.PauseTiming();
        SearchState = SearchStateFields{};
        SearchState.AllDifferentRequired = allDifferent;
        TextResultsArea area;
        const ResultsAreaBinding binding(area);
        // The counter is not reset here, so one run's share is the difference between two
        // readings.
        const std::int64_t testsBefore = CompleteTestCount;
        state.ResumeTiming();

        search(1);
        benchmark::DoNotOptimize(area.Text().data());
        completeTests = CompleteTestCount - testsBefore;
    }
    // Read after the loop, this is the last iteration's count, since each iteration starts from a
    // fresh state.
    state.counters["solutions"] = SearchState.SolutionCount;
    state.counters["complete_tests"] = static_cast<double>(completeTests);
}

void Register(const char* name, void (*search)(std::int32_t), bool allDifferent = true)
{
    // Captures by value: the lambda runs after Register has returned.
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        RunSearch(state, search, allDifferent);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterSearchBenchmarks()
{
    Register("Search/SearchSendMoreExhaustive", SearchSendMoreExhaustive);
    Register("Search/SearchSendMoreExhaustive/RepeatedDigitsAllowed", SearchSendMoreExhaustive, false);
    Register("Search/SearchSendMoreMoy", SearchSendMoreMoy);
    Register("Search/SearchSendMoreMax", SearchSendMoreMax);
    Register("Search/SearchMagicMoy", SearchMagicMoy);
    Register("Search/SearchMagicMax", SearchMagicMax);
    Register("Search/SearchMagicFirst", SearchMagicFirst);

    benchmark::RegisterBenchmark("Baseline/SearchSendMoreExhaustive", [](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(BaselineSearchSendMoreExhaustive());
        }
    })->Unit(benchmark::kMillisecond);
}
