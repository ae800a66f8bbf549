#pragma once

#include <windows.h>

// A function of a system DLL looked up at run time, as its type; none where the DLL lacks it.
template <typename Function>
Function SystemFunction(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
