#pragma once

#include <cstdint>

// How many complete assignments (cryptarithm) or complete grids (magic square) each search
// hands to its final test. Counted by walking the same tree with the solver's own tests, so
// the README can show what each strategy saves.
std::int64_t CompleteTestsOfSearchSendMoreExhaustive();
std::int64_t CompleteTestsOfSearchSendMoreMoy();
std::int64_t CompleteTestsOfSearchSendMoreMax();
std::int64_t CompleteTestsOfSearchMagicMoy();
std::int64_t CompleteTestsOfSearchMagicMax();
std::int64_t CompleteTestsOfSearchMagicFirst();
