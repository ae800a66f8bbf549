#pragma once

#include "dpi.h"
#include "window_texts.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

// One of the program's three windows as Windows shows it, made from the core's description.
struct Form {
    WindowId Id{};
    HWND Handle = nullptr;
    std::vector<HWND> Controls; // in the order of the description's controls
    std::vector<HFONT> Fonts;   // each control's, at Dpi
    UINT Dpi = BaseDpi;
    bool Placed = false;        // a dialog is centred the first time only
    HWND LastFocus = nullptr;   // where a dialog's focus was when it was last closed

    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    const WindowText& Text() const { return Window(Id); }
    HWND Control(std::string_view name) const;
    // The description of one of this window's controls, or none for another window.
    std::optional<std::size_t> ControlIndex(HWND control) const;
};

// The id a control has among its window's children: the description's index, from this base.
inline constexpr int FirstControlId = 100;

// Registers the one window class of the three windows, with the program's icon.
void RegisterFormClass(WNDPROC procedure);

// Makes the window, hidden, with its controls; param reaches its procedure in WM_NCCREATE.
void CreateForm(Form& form, WindowId id, HWND owner, HMENU menu, void* param);

// Lays the controls and fonts out at dpi and sizes the window round its client area.
void LayOut(Form& form, UINT dpi);

// Puts the window in the middle of the screen its owner (or, for the main window, the
// primary one) is on.
void Centre(const Form& form);
