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
double RunOnce(const TimedSearch& timed)
{
    SearchState = SearchStateFields{};
    SearchState.AllDifferentRequired = timed.allDifferent;
    TextResultsArea area;
    const ResultsAreaBinding binding(area);
    const auto start = std::chrono::steady_clock::now();
    timed.search(1);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (area.Text().empty()) {
        std::abort(); // a search always writes its completion line
    }
    return elapsed.count();
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    for (const TimedSearch& timed : Searches) {
        RunOnce(timed); // warms caches and, on the web, the engine's optimising compiler
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            times.push_back(RunOnce(timed));
        }
        std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
        std::printf("%s %.3f %d\n", timed.name, times[rounds / 2], static_cast<int>(SearchState.SolutionCount));
    }
    return 0;
}
