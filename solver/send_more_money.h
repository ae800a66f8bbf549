#pragma once

#include <cstdint>

// SEND + MORE = MONEY. The searches give the letters D, E, Y, N, R, O, S, M digits at levels
// 1 to 8 of SearchState.LetterValues and write every solution into the bound results area.

// The whole sum holds for the current digits.
bool SendMoreEquationHolds();
// No two letters have the same digit.
bool AllLettersDifferent();
// Digit v is not used by the letters of levels 1 .. k - 1.
bool DigitIsFree(std::int32_t v, std::int32_t k);
// The column of the sum completed by the letter of level k holds (always true where none is).
bool SendMorePartialCheck(std::int32_t k);

// Tests a complete assignment and prints it when it passes.
void CheckCompleteAssignment();
// Writes the current digits as one solution line and counts it.
void PrintSendMoreSolution();

// Tests every complete assignment, 10^8 of them.
void SearchSendMoreExhaustive(std::int32_t k);
// Never tries a digit already given to an earlier letter.
void SearchSendMoreMoy(std::int32_t k);
// As Moy, and also cuts a branch as soon as a completed column of the sum fails.
void SearchSendMoreMax(std::int32_t k);
