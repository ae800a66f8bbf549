#pragma once

#include "window_texts.h"

#include <windows.h>

#include <optional>

class ProgramCore;

// The main window's menu bar, made from the core's menus and items.
HMENU MakeMenuBar();

// The command a menu item sends to the main window (WM_COMMAND), and back.
UINT CommandId(ItemId item);
std::optional<ItemId> ItemOfCommand(UINT command);

// Greys or enables each menu and item as the core says.
void ShowMenuState(HWND window, const ProgramCore& core);
