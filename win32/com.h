#pragma once

#include <windows.h>

// COM, for the imaging component and the accessibility annotations: ole32.dll is loaded and COM
// made ready on this thread the first time one of them is needed, rather than at start-up,
// where loading it would delay the first window. Fails (E_FAIL) where COM cannot be had.
HRESULT CreateComObject(REFCLSID objectClass, REFIID interfaceId, void** object);
