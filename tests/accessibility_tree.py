"""What a screen reader gets from the running program, read over AT-SPI as Orca reads it.

Finds the main window's frame among the desktop's applications, checks the four menus and
every item's caption, chooses "Send+More=Money" -> MAX through the item's own accessible
action, and checks that the results area "Résultats" then holds the reference text and that
the status bar tells that the search has ended. Every wait is bounded; each failure is printed
as a FAIL: line, and the exit status is 1 if there was any.

    python3 accessibility_tree.py REFERENCE_TEXT
"""
import sys
import time

import gi

import main_window

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MENUS = [
    ("Fichier", ["Contraintes", "Quitter"]),
    ("Send+More=Money", ["Résoudre le problème", "Résolution avec une optimisation MAX",
                         "Résolution avec une optimisation MOY", "Résolution sans optimisation"]),
    ("Carré magique", ["Résolution avec une optimisation MAX", "Résolution avec une optimisation MOY",
                       "Une seulle soultion"]),
    ("Aide", ["A propos ..."]),
]
FINISHED = "Recherche des solutions terminée."

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def wait_for(what, seconds, probe):
    """Calls probe until it gives something other than None, for at most the given time."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found is not None or time.monotonic() > deadline:
            if found is None:
                fail(f"{what}: not there after {seconds} s")
            return found
        time.sleep(0.2)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, role, name=None):
    for candidate in descendants(node):
        if candidate.get_role() == role and (name is None or candidate.get_name() == name):
            return candidate
    return None


def main_frame():
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application is None:
            continue
        for frame in children(application):
            if frame is not None and frame.get_role() == Atspi.Role.FRAME and frame.get_name() == main_window.CAPTION:
                return frame
    return None


def menu_items(menu):
    """The items of a menu of the bar: Qt puts them in the menu's popup, its one child."""
    popups = [child for child in children(menu) if child is not None and child.get_role() == Atspi.Role.POPUP_MENU]
    return [item for item in children(popups[0]) if item is not None] if len(popups) == 1 else []


def text_of(node):
    # Called through the interface's class: the same call in every libatspi version.
    if node.get_text_iface() is None:
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def main():
    reference = open(sys.argv[1], encoding="utf-8").read()
    Atspi.init()

    frame = wait_for(f"the frame '{main_window.CAPTION}' on the accessibility bus", 30, main_frame)
    if frame is None:
        return 1
    print("frame: " + frame.get_name())

    bar = find(frame, Atspi.Role.MENU_BAR)
    if bar is None:
        fail("no menu bar in the frame")
        return 1
    menus = [child for child in children(bar) if child is not None]
    names = [menu.get_name() for menu in menus]
    if names != [name for name, _ in MENUS]:
        fail(f"menus read {names}")
    for menu, (name, items) in zip(menus, MENUS):
        captions = [item.get_name() for item in menu_items(menu)]
        if captions != items:
            fail(f"the menu '{name}' holds {captions}")
        else:
            print(f"menu '{name}': {', '.join(captions)}")

    results = find(frame, Atspi.Role.TEXT, "Résultats")
    if results is None:
        fail("no text area named 'Résultats'")
        return 1

    solving = [menu for menu in menus if menu.get_name() == "Send+More=Money"]
    maximum = [item for item in menu_items(solving[0]) if item.get_name() == "Résolution avec une optimisation MAX"] \
        if solving else []
    if not maximum:
        fail("no item 'Résolution avec une optimisation MAX' to choose")
        return 1
    item = maximum[0]
    if item.get_action_iface() is None or Atspi.Action.get_n_actions(item) == 0:
        fail("the item 'Résolution avec une optimisation MAX' offers no action")
        return 1
    Atspi.Action.do_action(item, 0)

    def finished_text():
        text = text_of(results)
        return text if text is not None and text.endswith("trouvées).\n") else None

    text = wait_for("the completion line in 'Résultats'", 30, finished_text)
    if text is not None:
        if text != reference:
            fail("'Résultats' does not hold the reference text; it holds:\n" + text)
        else:
            print(f"'Résultats' holds the reference text, {text.count(chr(10))} lines")

    status = wait_for(f"the status text '{FINISHED}'", 10, lambda: find(frame, Atspi.Role.LABEL, FINISHED))
    if status is not None:
        print("status: " + status.get_name())
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
