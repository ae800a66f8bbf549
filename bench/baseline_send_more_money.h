#pragma once

#include <string>

// SEND + MORE = MONEY solved the textbook way, kept only to measure the program's exhaustive
// search against: a global array, plain recursion, one call of a test function for each of
// the 10^8 complete assignments. Returns the solution lines, as the program prints them.
std::string BaselineSearchSendMoreExhaustive();
