/*
 * Formats the failure into buffers on the stack, shows it and ends the process.
 */
#include "failure.h"

void FailWith(const wchar_t* what, const char* detail)
{
    wchar_t wideDetail[256]{};
    // The length -1 takes the terminating null along, so a successful conversion leaves wideDetail
    // terminated.
    if (detail && MultiByteToWideChar(CP_UTF8, 0, detail, -1, wideDetail, 256) == 0) {
        wideDetail[0] = L'\0'; // too long: left out
    }
    // wsprintfW writes at most 1,024 characters.
    wchar_t text[1024];
    wsprintfW(text, *wideDetail ? L"ZAV ne peut pas continuer : %s a échoué (%s)." : L"ZAV ne peut pas continuer : %s a échoué.",
              what, wideDetail);
    MessageBoxW(nullptr, text, L"ZAV", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}
