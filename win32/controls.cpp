#include "controls.h"

#include "dpi.h"
#include "failure.h"
#include "text.h"

#include <commctrl.h>

namespace {

struct ControlClass {
    const wchar_t* Name;
    DWORD Style;
    DWORD ExStyle = 0;
};

ControlClass ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON};
    case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX};
    // One line, never wrapped: a font a pixel wider must not push a word onto a line of its own.
    case ControlKind::Label: return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX};
    // The picture is drawn by its window (WM_DRAWITEM), at the DPI's own size.
    case ControlKind::Picture: return {L"STATIC", SS_OWNERDRAW};
    case ControlKind::Frame: return {L"STATIC", SS_ETCHEDFRAME};
    case ControlKind::Line: return {L"STATIC", SS_ETCHEDHORZ};
    // Word wrap is an EDIT without ES_AUTOHSCROLL; no scroll bars.
    case ControlKind::Text:
        return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE};
    // Placed by the window, not by itself along the bottom edge, and with no size grip.
    case ControlKind::StatusBar: return {STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN};
    }
    return {L"STATIC", 0};
}

} // namespace

HWND MakeControl(HWND form, const ControlText& control, int id)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const ControlClass controlClass = ClassOf(control.Kind);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | controlClass.Style;
    if (control.TabOrder != NoTabStop) {
        style |= WS_TABSTOP;
    }
    if (control.Fixed) {
        style |= WS_DISABLED;
    }
    const HWND handle = Checked(CreateWindowExW(controlClass.ExStyle, controlClass.Name, Wide(control.Caption).c_str(),
                                                style, 0, 0, 0, 0, form,
                                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr),
                                L"la création d'un contrôle (CreateWindowExW)");
    if (control.Fixed) {
        SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
    }
    if (control.Kind == ControlKind::Text) {
        // The default limit would cut the longest results silently.
        SendMessageW(handle, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    }
    if (control.Kind == ControlKind::StatusBar) {
        SendMessageW(handle, SB_SIMPLE, TRUE, 0);
    }
    return handle;
}

void PlaceControl(HWND handle, const ControlText& control, HFONT font, UINT dpi)
{
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SIZE size{Scaled(control.Geometry.Width, dpi), Scaled(control.Geometry.Height, dpi)};
    if (control.Kind == ControlKind::Label) {
        HDC screen = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(screen, font);
        const std::wstring caption = Wide(control.Caption);
        RECT text{};
        DrawTextW(screen, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        size = {text.right, text.bottom};
    }
    SetWindowPos(handle, nullptr, Scaled(control.Geometry.X, dpi), Scaled(control.Geometry.Y, dpi), size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle, nullptr, TRUE);
}
