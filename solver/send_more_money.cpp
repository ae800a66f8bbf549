#include "send_more_money.h"

#include "results_area.h"
#include "search_state.h"

#include <array>
#include <bitset>
#include <initializer_list>
#include <string>

namespace {

// Levels of the letters: the search fills them in this order, D first and M last.
enum Letter : std::int32_t { D = 1, E, Y, N, R, O, S, M };
constexpr std::int32_t LetterCount = M;

std::int32_t Digit(Letter letter)
{
    return SearchState.LetterValues[letter];
}

// The number written with these digits, most significant first, as on paper: Number({s, e, n, d}).
constexpr std::int32_t Number(std::initializer_list<std::int32_t> digits)
{
    std::int32_t number = 0;
    for (std::int32_t digit : digits) {
        number = 10 * number + digit;
    }
    return number;
}

} // namespace

bool SendMoreEquationHolds()
{
    const std::int32_t d = Digit(D), e = Digit(E), y = Digit(Y), n = Digit(N), r = Digit(R), o = Digit(O),
                       s = Digit(S), m = Digit(M);
    return Number({s, e, n, d}) + Number({m, o, r, e}) == Number({m, o, n, e, y});
}

bool AllLettersDifferent()
{
    const auto& digits = SearchState.LetterValues;
    for (std::int32_t i = 1; i < LetterCount; ++i) {
        for (std::int32_t j = i + 1; j <= LetterCount; ++j) {
            if (digits[i] == digits[j]) {
                return false;
            }
        }
    }
    return true;
}

bool DigitIsFree(std::int32_t v, std::int32_t k)
{
    for (std::int32_t level = 1; level < k; ++level) {
        if (SearchState.LetterValues[level] == v) {
            return false;
        }
    }
    return true;
}

bool SendMorePartialCheck(std::int32_t k)
{
    // Each column of the sum is tested once all its letters have digits: the last digits of
    // SEND + MORE must be those of MONEY. The columns to the left, not yet filled, cannot change
    // them, since a carry only ever goes leftwards.
    const std::int32_t d = Digit(D), e = Digit(E), y = Digit(Y), n = Digit(N), r = Digit(R), o = Digit(O);
    switch (k) {
    case Y: // units: D + E ends in Y
        return Number({y}) == (Number({d}) + Number({e})) % 10;
    case R: // tens: ND + RE ends in EY
        return Number({e, y}) == (Number({n, d}) + Number({r, e})) % 100;
    case O: // hundreds: END + ORE ends in NEY
        return Number({n, e, y}) == (Number({e, n, d}) + Number({o, r, e})) % 1000;
    case M: // all letters set: the whole sum
        return SendMoreEquationHolds();
    default: // D, E, N, S complete no column
        return true;
    }
}

void CheckCompleteAssignment()
{
    // The sum is tested first: it rejects almost every assignment, so the costlier
    // distinctness test runs only for the few that add up.
    if (!SendMoreEquationHolds()) {
        return;
    }
    if (SearchState.AllDifferentRequired && !AllLettersDifferent()) {
        return;
    }
    PrintSendMoreSolution();
}

void PrintSendMoreSolution()
{
    // Each digit lands under its letter in the header "  D   E   Y   N   R   O   S   M".
    std::string line = "  ";
    for (std::int32_t level = 1; level <= LetterCount; ++level) {
        if (level > 1) {
            line += " * ";
        }
        line += std::to_string(SearchState.LetterValues[level]);
    }
    BoundResultsArea().AddLine(line);
    ++SearchState.SolutionCount;
}

namespace {

// The column test of level k; at level 8 it is the final test of a complete assignment, and counted.
bool CountedPartialCheck(std::int32_t k)
{
    if (k == LetterCount) {
        ++CompleteTestCount;
    }
    return SendMorePartialCheck(k);
}

} // namespace

// In all three searches level k's letter takes the digits 0 to 9 in ascending order, so
// D varies slowest and M fastest and the solutions come out sorted by D, E, Y, ... M.

namespace {

// Levels 6 to 8 of the exhaustive search: the thousand complete assignments (O, S, M) below
// one choice of D .. R, each tested by the sum first, in one call. SEND + MORE - MONEY splits
// into what O, S and M add, the same under every choice of the other letters and so worked out
// once for all thousand, and what D, E, Y, N, R add, worked out once per call: an assignment
// adds up when the two shares cancel. The thousand tests are one pass that only counts the
// assignments adding up, with no branch, so that the compiler may vectorise it; the rare block
// where some assignment adds up is gone over again, in search order and with the same table,
// to give those their digits in SearchState and the full leaf test. Output and final state are
// those of three plain nested levels.
constexpr std::int32_t OsmAssignments = 1000;

struct OsmDigits {
    std::int32_t o, s, m;
};

// Assignment `index` of the thousand: O varies slowest and M fastest, as in three nested levels.
constexpr OsmDigits OsmAssignment(std::int32_t index)
{
    return {index / 100, index / 10 % 10, index % 10};
}

constexpr std::array<std::int32_t, OsmAssignments> OsmShares = [] {
    std::array<std::int32_t, OsmAssignments> shares{};
    for (std::int32_t index = 0; index < OsmAssignments; ++index) {
        const auto [o, s, m] = OsmAssignment(index);
        shares[index] = Number({s, 0, 0, 0}) + Number({m, o, 0, 0}) - Number({m, o, 0, 0, 0});
    }
    return shares;
}();

void GiveOSAndM(std::int32_t index)
{
    const auto [o, s, m] = OsmAssignment(index);
    SearchState.LetterValues[O] = o;
    SearchState.LetterValues[S] = s;
    SearchState.LetterValues[M] = m;
}

void TestEveryAssignmentOfOSAndM()
{
    const std::int32_t d = Digit(D), e = Digit(E), y = Digit(Y), n = Digit(N), r = Digit(R);
    const std::int32_t othersShare = Number({e, n, d}) + Number({r, e}) - Number({n, e, y});
    // The pass counts what it tests and remembers the last one, which costs it nothing: so the
    // count and the digits left behind are those of the assignments really tested.
    std::int32_t addingUp = 0;
    std::int32_t tested = 0;
    std::int32_t lastTested = -1;
    for (std::int32_t index = 0; index < OsmAssignments; ++index) {
        addingUp += OsmShares[index] + othersShare == 0;
        ++tested;
        lastTested = index;
    }
    if (addingUp != 0) [[unlikely]] {
        for (std::int32_t index = 0; index < OsmAssignments; ++index) {
            if (OsmShares[index] + othersShare == 0) {
                GiveOSAndM(index);
                CheckCompleteAssignment();
            }
        }
    }
    CompleteTestCount += tested;
    GiveOSAndM(lastTested); // the last digits tried, as three nested levels leave them
}

} // namespace

void SearchSendMoreExhaustive(std::int32_t k)
{
    if (k == O) {
        TestEveryAssignmentOfOSAndM();
    } else {
        for (std::int32_t v = 0; v <= 9; ++v) {
            SearchState.LetterValues[k] = v;
            if (k == LetterCount) { // reached only by a search started below level O (7 or 8)
                ++CompleteTestCount;
                CheckCompleteAssignment();
            } else {
                SearchSendMoreExhaustive(k + 1);
            }
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}

namespace {

// The digits ticked off, as on paper, by the levels the MOY search has come down through, so
// that "is this digit free?" is one look-up: from level 1 these are the digits of all the
// letters above; a search started lower ticks only from its own level on. A level ticks its
// digit before going down and clears it on the way back, so nothing is ticked between two
// searches.
std::bitset<10> DigitsTaken;

} // namespace

void SearchSendMoreMoy(std::int32_t k)
{
    for (std::int32_t v = 0; v <= 9; ++v) {
        if (DigitsTaken[v]) {
            continue; // a digit already taken never leads to a solution with distinct letters
        }
        SearchState.LetterValues[k] = v;
        if (k == LetterCount) {
            ++CompleteTestCount;
            CheckCompleteAssignment();
        } else {
            DigitsTaken[v] = true;
            SearchSendMoreMoy(k + 1);
            DigitsTaken[v] = false;
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}

void SearchSendMoreMax(std::int32_t k)
{
    for (std::int32_t v = 0; v <= 9; ++v) {
        SearchState.LetterValues[k] = v;
        // Cut as soon as the digit repeats or a column just completed fails; at level 8 the
        // column test is the whole sum, so what passes there is a solution.
        if (!DigitIsFree(v, k) || !CountedPartialCheck(k)) {
            continue;
        }
        if (k == LetterCount) {
            PrintSendMoreSolution();
        } else {
            SearchSendMoreMax(k + 1);
        }
    }
    if (k == 1) {
        ReportSearchEnd();
    }
}
