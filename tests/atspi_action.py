"""Does one thing in the running program over AT-SPI, as a screen reader's user would: chooses a
menu item, or presses a button of a window. Waits at most 30 s for it to be there; prints a FAIL:
line and exits with 1 when it is not, or when it offers no action.

    python3 atspi_action.py menu MENU ITEM
    python3 atspi_action.py button WINDOW_TITLE BUTTON
"""
import sys

from accessibility_tree import Atspi, children, fail, find, main_frame, menu_items, wait_for


def menu_item(menu_name, item_name):
    frame = main_frame()
    bar = find(frame, Atspi.Role.MENU_BAR) if frame is not None else None
    for menu in children(bar) if bar is not None else []:
        if menu is not None and menu.get_name() == menu_name:
            return next((item for item in menu_items(menu) if item.get_name() == item_name), None)
    return None


def window_button(title, button_name):
    for application in children(Atspi.get_desktop(0)):
        for window in children(application) if application is not None else []:
            if window is not None and window.get_name() == title:
                return find(window, Atspi.Role.PUSH_BUTTON, button_name)
    return None


def main():
    kind, where, name = sys.argv[1:4]
    Atspi.init()
    probe = (lambda: menu_item(where, name)) if kind == "menu" else (lambda: window_button(where, name))
    target = wait_for(f"'{name}' in '{where}'", 30, probe)
    if target is None:
        return 1
    if Atspi.Action.get_n_actions(target) == 0:
        fail(f"'{name}' in '{where}' offers no action")
        return 1
    Atspi.Action.do_action(target, 0)
    print(f"done: '{name}' in '{where}'")
    return 0


if __name__ == "__main__":
    sys.exit(main())
