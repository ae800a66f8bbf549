/*
 * Defines the variables the searches share, all starting at zero or false.
 */
#include "search_state.h"

SearchStateFields SearchState;
std::int64_t CompleteTestCount = 0;
