/*
 * Makes the menu bar from MainMenu, ties its items to command ids, and greys them as the core
 * says. MakeMenuBar and ShowMenuState walk MainMenu in the same order, so a menu's rank there is
 * its position in the bar.
 */
#include "menu.h"

#include "program_core.h"
#include "text.h"

namespace {

// Above the controls' ids, so that a command is never taken for a control's notification.
constexpr UINT FirstCommandId = 1000;

} // namespace

UINT CommandId(ItemId item)
{
    return FirstCommandId + static_cast<UINT>(item);
}

// Looks the id up among the items, so that a number none of them has gives nullopt.
std::optional<ItemId> ItemOfCommand(UINT command)
{
    for (const MenuText& menu : MainMenu()) {
        for (const MenuItemText& item : menu.Items) {
            if (CommandId(item.Id) == command) {
                return item.Id;
            }
        }
    }
    return std::nullopt;
}

HMENU MakeMenuBar()
{
    HMENU bar = CreateMenu();
    for (const MenuText& menu : MainMenu()) {
        HMENU popup = CreatePopupMenu();
        for (const MenuItemText& item : menu.Items) {
            AppendMenuW(popup, MF_STRING, CommandId(item.Id), Wide(item.Caption).c_str());
        }
        // The popup belongs to the bar from here on and is destroyed with it.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(menu.Caption).c_str());
    }
    return bar;
}

void ShowMenuState(HWND window, const ProgramCore& core)
{
    HMENU bar = GetMenu(window);
    UINT position = 0;
    for (const MenuText& menu : MainMenu()) {
        // A menu has no command id and is reached by position; its items are found by id, inside
        // the popups too.
        EnableMenuItem(bar, position++, MF_BYPOSITION | (core.MenuEnabled(menu.Id) ? MF_ENABLED : MF_GRAYED));
        for (const MenuItemText& item : menu.Items) {
            const UINT state = core.ItemEnabled(item.Id) ? MF_ENABLED : MF_GRAYED;
            EnableMenuItem(bar, CommandId(item.Id), MF_BYCOMMAND | state);
        }
    }
    DrawMenuBar(window);
}
