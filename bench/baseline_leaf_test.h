#pragma once

// Digits of D, E, Y, N, R, O, S, M at indices 1 to 8.
extern int baselineDigits[9];

// The sum holds and all letters differ.
bool BaselineIsSolution();
