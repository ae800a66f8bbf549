#include "baseline_leaf_test.h"

int baselineDigits[9];

// In a file of its own, like a textbook's separate test function: one real call per
// complete assignment.
bool BaselineIsSolution()
{
    const int d = baselineDigits[1], e = baselineDigits[2], y = baselineDigits[3], n = baselineDigits[4];
    const int r = baselineDigits[5], o = baselineDigits[6], s = baselineDigits[7], m = baselineDigits[8];
    if ((1000 * s + 100 * e + 10 * n + d) + (1000 * m + 100 * o + 10 * r + e)
        != 10000 * m + 1000 * o + 100 * n + 10 * e + y) {
        return false;
    }
    for (int i = 1; i < 8; ++i) {
        for (int j = i + 1; j <= 8; ++j) {
            if (baselineDigits[i] == baselineDigits[j]) {
                return false;
            }
        }
    }
    return true;
}
