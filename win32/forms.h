#pragma once

#include "dpi.h"
#include "fonts.h"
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
    Fonts Fonts;                // the controls' fonts, at Dpi
    UINT Dpi = BaseDpi;
    bool Placed = false;        // a dialog is centred the first time only
    bool Open = false;          // a dialog is shown modally, until the core closes it
    HWND LastFocus = nullptr;   // where a dialog's focus was when it last lost the activation

    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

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

// Lays the controls and fonts out at dpi and sizes the window round its client area, its
// top-left corner at topLeft where one is given, in the same move.
void LayOut(Form& form, UINT dpi, const POINT* topLeft = nullptr);

// The window's outer size round its client area at dpi, with the frame Windows draws now.
SIZE FrameSize(const Form& form, UINT dpi);

// Puts the window on the monitor of beside (the primary one where beside is null), inside that
// monitor's work area and at its DPI: in the middle of it the first time, or where the window
// no longer lies wholly inside it; elsewhere where it was left.
void PlaceOnMonitorOf(Form& form, HWND beside);
