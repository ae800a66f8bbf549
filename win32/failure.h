#pragma once

#include <windows.h>

// What the program cannot go on without failed: says so in a message box, naming it (in French,
// as the windows are: "la création d'une fenêtre (CreateWindowExW)"), with a detail (UTF-8, an
// exception's what()) where there is one, and ends the program with status 1. It allocates
// nothing, so that it can say that memory ran out.
[[noreturn]] void FailWith(const wchar_t* what, const char* detail = nullptr);

// A handle or result that is null or zero when a start-up call failed: checked, and passed on.
template <typename Value>
Value Checked(Value value, const wchar_t* what)
{
    if (!value) {
        FailWith(what);
    }
    return value;
}
