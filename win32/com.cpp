#include "com.h"

#include "system_function.h"

#include <objbase.h>

namespace {

using Initialise = HRESULT(WINAPI*)(LPVOID, DWORD);
using Create = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

// ole32.dll is one of Windows's known DLLs: loaded by name, it comes from the system folder only.
Create ReadyCom()
{
    const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    const auto initialise = SystemFunction<Initialise>(ole32, "CoInitializeEx");
    const auto create = SystemFunction<Create>(ole32, "CoCreateInstance");
    // Already initialised on this thread (S_FALSE) counts as ready.
    if (!initialise || !create || FAILED(initialise(nullptr, COINIT_APARTMENTTHREADED))) {
        return nullptr;
    }
    return create;
}

} // namespace

HRESULT CreateComObject(REFCLSID objectClass, REFIID interfaceId, void** object)
{
    static const Create create = ReadyCom();
    return create ? create(objectClass, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object) : E_FAIL;
}
