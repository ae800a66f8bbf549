#include "failure.h"

void FailWith(const wchar_t* what, const wchar_t* detail)
{
    // wsprintfW writes at most 1,024 characters.
    wchar_t text[1024];
    wsprintfW(text, detail ? L"ZAV ne peut pas continuer : %s a échoué (%s)." : L"ZAV ne peut pas continuer : %s a échoué.",
              what, detail);
    MessageBoxW(nullptr, text, L"ZAV", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}
