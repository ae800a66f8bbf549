/*
 * Fills baselineDigits one index per recursion level and gathers the assignments
 * BaselineIsSolution accepts as text.
 */
#include "baseline_send_more_money.h"

#include "baseline_leaf_test.h"

namespace {

std::string solutions;

void Search(int level)
{
    for (int digit = 0; digit <= 9; ++digit) {
        baselineDigits[level] = digit;
        if (level == 8) {
            if (BaselineIsSolution()) {
                std::string line = " ";
                for (int i = 1; i <= 8; ++i) {
                    // The digits 7, 5, 2 begin the line "  7 * 5 * 2", with two leading spaces.
                    line += (i == 1 ? " " : " * ") + std::to_string(baselineDigits[i]);
                }
                solutions += line + "\r\n";
            }
        } else {
            Search(level + 1);
        }
    }
}

} // namespace

std::string BaselineSearchSendMoreExhaustive()
{
    // The string outlives each call, so repeated runs would otherwise append.
    solutions.clear();
    Search(1);
    return solutions;
}
