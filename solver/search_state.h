#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A fixed-size array indexed from 1, so that letter levels, cell numbers, rows and
// columns read in the code as they are counted in the puzzles.
template <typename T, std::size_t N>
class OneBasedArray {
public:
    constexpr T& operator[](std::size_t index) { return items_[index - 1]; }
    constexpr const T& operator[](std::size_t index) const { return items_[index - 1]; }

private:
    std::array<T, N> items_{};
};

// The program-wide variables every search works on.
struct SearchStateFields {
    // Digits of the letters D, E, Y, N, R, O, S, M, in that order (index 1 is D).
    OneBasedArray<std::int32_t, 8> LetterValues;
    // Solutions printed by the search that runs or ran last.
    std::int32_t SolutionCount = 0;
    // Stops the single-solution magic-square search once it has printed its grid.
    bool FirstSolutionFound = false;
    // Whether a complete cryptarithm assignment must give different digits to different letters.
    bool AllDifferentRequired = false;
    // The magic-square grid, rows 1..3, columns 1..3.
    OneBasedArray<OneBasedArray<std::int32_t, 3>, 3> MagicGrid;
};

// One instance for the whole run: it exists before the first window and is never freed.
extern SearchStateFields SearchState;

// How many complete assignments (cryptarithm) or complete grids (magic square) the searches
// have handed to their final test since the program started. The searches only add to it;
// the benchmark and the tests read how much a search added, to see the work each strategy saves.
extern std::int64_t CompleteTestCount;
