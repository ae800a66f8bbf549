/*
 * Registers the common controls before the front end makes its windows, then returns the message
 * loop's exit code.
 */
#include "failure.h"
#include "front_end.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    Checked(InitCommonControlsEx(&controls), L"le chargement des contrôles communs (InitCommonControlsEx)");
    Win32FrontEnd frontEnd;
    return frontEnd.Run();
}
