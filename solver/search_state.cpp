#include "search_state.h"

SearchStateFields SearchState;
