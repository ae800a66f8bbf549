// Each search's time, measured the same way wherever the program runs: natively and, built for
// the web, under Node.js (bench/web_figures.py compares the two). Google Benchmark, which
// zav_bench uses, has no build for WebAssembly among Debian's packages, so this plain clock
// stands in for it on both sides.
//
//   search_times [ROUNDS]    prints "name milliseconds solutions", the median of ROUNDS runs
#include "magic_square.h"
#include "results_area.h"
#include "search_state.h"
#include "send_more_money.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TimedSearch {
    const char* name;
    void (*search)(std::int32_t);
    bool allDifferent;
};

constexpr TimedSearch Searches[] = {
    {"SearchSendMoreExhaustive", SearchSendMoreExhaustive, true},
    {"SearchSendMoreExhaustive/RepeatedDigitsAllowed", SearchSendMoreExhaustive, false},
    {"SearchSendMoreMoy", SearchSendMoreMoy, true},
    {"SearchSendMoreMax", SearchSendMoreMax, true},
    {"SearchMagicMoy", SearchMagicMoy, true},
    {"SearchMagicMax", SearchMagicMax, true},
    {"SearchMagicFirst", SearchMagicFirst, true},
};

// One run from level 1 on a fresh state, its output kept in memory, as zav_bench runs it.
void RunOnce(const TimedSearch& timed)
{
    SearchState = SearchStateFields{};
    SearchState.AllDifferentRequired = timed.allDifferent;
    TextResultsArea area;
    const ResultsAreaBinding binding(area);
    timed.search(1);
    if (area.Text().empty()) {
        std::abort(); // a search always writes its completion line
    }
}

// The time of one run, in milliseconds, from a batch of RUNS runs timed together.
double TimePerRun(const TimedSearch& timed, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        RunOnce(timed);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / runs;
}

// A search of a few microseconds is shorter than a web engine's clock can tell apart (browsers
// and Node.js coarsen it), so the short ones are timed in batches of at least this long.
constexpr double MinimumBatchMilliseconds = 20.0;

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    for (const TimedSearch& timed : Searches) {
        // The first run warms caches and, on the web, the engine's optimising compiler.
        const double first = TimePerRun(timed, 1);
        const int runs = std::max(1, static_cast<int>(MinimumBatchMilliseconds / std::max(first, 0.001)));
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            times.push_back(TimePerRun(timed, runs));
        }
        std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
        std::printf("%s %.4f %d\n", timed.name, times[rounds / 2], static_cast<int>(SearchState.SolutionCount));
    }
    return 0;
}
