#include "send_more_money.h"

#include "results_area.h"
#include "search_state.h"

#include <array>
#include <string>

namespace {

// Levels of the letters: the search fills them in this order, D first and M last.
enum Letter : std::int32_t { D = 1, E, Y, N, R, O, S, M };
constexpr std::int32_t LetterCount = M;

std::int32_t Digit(Letter letter)
{
    return SearchState.LetterValues[letter];
}

// The sum, inline so that the exhaustive search's inner loop sees it whole, with no call.
inline bool EquationHolds()
{
    const std::int32_t send = 1000 * Digit(S) + 100 * Digit(E) + 10 * Digit(N) + Digit(D);
    const std::int32_t more = 1000 * Digit(M) + 100 * Digit(O) + 10 * Digit(R) + Digit(E);
    const std::int32_t money = 10000 * Digit(M) + 1000 * Digit(O) + 100 * Digit(N) + 10 * Digit(E) + Digit(Y);
    return send + more == money;
}

} // namespace

bool SendMoreEquationHolds()
{
    return EquationHolds();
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
    // SEND + MORE must be those of MONEY, whatever carry comes from the columns to the left.
    switch (k) {
    case Y: // units: D + E ends in Y
        return Digit(Y) == (Digit(D) + Digit(E)) % 10;
    case R: // tens: ND + RE ends in EY
        return 10 * Digit(E) + Digit(Y)
            == ((10 * Digit(N) + Digit(D)) + (10 * Digit(R) + Digit(E))) % 100;
    case O: // hundreds: END + ORE ends in NEY
        return 100 * Digit(N) + 10 * Digit(E) + Digit(Y)
            == ((100 * Digit(E) + 10 * Digit(N) + Digit(D)) + (100 * Digit(O) + 10 * Digit(R) + Digit(E))) % 1000;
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

// In all three searches level k's letter takes the digits 0 to 9 in ascending order, so
// D varies slowest and M fastest and the solutions come out sorted by D, E, Y, ... M.

namespace {

// Levels 7 and 8 of the exhaustive search: the hundred complete assignments (S, M) below one
// choice of D .. O. The sum is evaluated for every one of them first, in loops with no call
// inside, so the compiler keeps the six fixed digits in registers and each test costs a few
// additions; then the rare assignments that add up take the full leaf test, in search order.
// Output and final state are those of two plain nested levels.
void TestEveryAssignmentOfSAndM()
{
    std::array<bool, 100> addsUp{}; // index 10 * S + M
    bool anyAddsUp = false;
    for (std::int32_t s = 0; s <= 9; ++s) {
        SearchState.LetterValues[S] = s;
        for (std::int32_t m = 0; m <= 9; ++m) {
            SearchState.LetterValues[M] = m;
            addsUp[10 * s + m] = EquationHolds();
            anyAddsUp |= addsUp[10 * s + m];
        }
    }
    if (anyAddsUp) {
        for (std::int32_t s = 0; s <= 9; ++s) {
            for (std::int32_t m = 0; m <= 9; ++m) {
                if (addsUp[10 * s + m]) {
                    SearchState.LetterValues[S] = s;
                    SearchState.LetterValues[M] = m;
                    CheckCompleteAssignment();
                }
            }
        }
        SearchState.LetterValues[S] = 9; // the last digits tried
        SearchState.LetterValues[M] = 9;
    }
}

} // namespace

void SearchSendMoreExhaustive(std::int32_t k)
{
    if (k == S) {
        TestEveryAssignmentOfSAndM();
    } else {
        for (std::int32_t v = 0; v <= 9; ++v) {
            SearchState.LetterValues[k] = v;
            if (k == LetterCount) { // reached only when a search is started at level 8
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

void SearchSendMoreMoy(std::int32_t k)
{
    for (std::int32_t v = 0; v <= 9; ++v) {
        if (!DigitIsFree(v, k)) {
            continue; // a digit already taken never leads to a solution with distinct letters
        }
        SearchState.LetterValues[k] = v;
        if (k == LetterCount) {
            CheckCompleteAssignment();
        } else {
            SearchSendMoreMoy(k + 1);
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
        if (!DigitIsFree(v, k) || !SendMorePartialCheck(k)) {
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
