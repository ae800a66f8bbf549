"""ZAV's web page in headless Chromium, used as the people it is for use it.

    python3 page_in_chromium.py keyboard PAGE_FOLDER REFERENCE_FOLDER [--screenshots FOLDER]
    python3 page_in_chromium.py mac-keyboard PAGE_FOLDER REFERENCE_FOLDER
    python3 page_in_chromium.py touch WIDTHxHEIGHT PAGE_FOLDER REFERENCE_FOLDER
    python3 page_in_chromium.py screen-reader PAGE_FOLDER REFERENCE_FOLDER
    python3 page_in_chromium.py without-wasm PAGE_FOLDER

keyboard: keys only, with no click at all: every command of both menus, each result compared
byte for byte with the reference files after select all and copy; letters, Enter, Backspace and a
paste typed into the results change nothing; the constraints dialog there and back (Escape does
nothing there, as on the desktop; Tab, Space on the check box, Tab, Enter on OK) and "Résoudre le
problème"; the About box closed by Enter and by Escape; then the browser window made smaller and
larger, the main window staying centred and whole; the page's links to the licence and notices.
mac-keyboard: the same page seen as a Mac's: Option + letter (which types "ß", "ç", "å", "ƒ") opens
the menus, Cmd+A and Cmd+C copy.
touch: a phone or tablet of that size in CSS pixels, with a touch screen: the whole window on
screen with no sideways scrolling, and one command of each menu, the constraints dialog and the
About box by taps.
screen-reader: Chromium's accessibility tree, before and after the page's switch for screen
readers: the menus and their items, the results, the status text, both dialogs' controls.
without-wasm: the page without zav.wasm says so in French.

Every mode fails on an error in the browser's console. Each failure is a FAIL: line; the exit
status is 1 if any.
"""
import argparse
import json
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from chromium_page import ALT, CONTROL, META, Browser, PageError, StaticServer, wait_until  # noqa: E402
import main_window  # noqa: E402

MAIN = main_window.CAPTION
CONSTRAINTS = "Contraintes du problème S..+M..=M.."
ABOUT = "A propos de ZAV"
MAIN_CLIENT = main_window.CLIENT
MEMO_TOP_LEFT = (0, 40)    # the results area, in the client area
CHECKBOX1 = (40, 16, 193, 17)
OK_BUTTON = (200, 72, 75, 25)
ABOUT_OK_BUTTON = (336, 208, 75, 25)

# Each solving command: its menu's access key, its own, the reference text, what it is.
COMMANDS = (
    ("s", "m", "send-more-max.txt", "Send+More=Money -> MAX"),
    ("s", "o", "send-more-max.txt", "Send+More=Money -> MOY"),
    ("s", "s", "send-more-max.txt", "Send+More=Money -> sans optimisation"),
    ("c", "m", "magic-moy.txt", "Carré magique -> MAX"),
    ("c", "o", "magic-moy.txt", "Carré magique -> MOY"),
    ("c", "u", "magic-first.txt", "Carré magique -> Une seulle soultion"),
)
LETTERS_MAY_REPEAT = "send-more-letters-may-repeat.txt"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def centre(client, box):
    x, y, width, height = box
    return client[0] + x + width / 2, client[1] + y + height / 2


def compare(what, text, reference):
    expected = reference.read_text(encoding="utf-8")
    if text != expected:
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        fail(f"{what}: the results area differs from {reference.name} at character {at} "
             f"(page {text[at:at + 40]!r}, reference {expected[at:at + 40]!r}; "
             f"{len(text)} characters against {len(expected)})")
    else:
        print(f"ok: {what} gives {reference.name} exactly", flush=True)


class Session:
    """One browser on the served page, and the keys a person uses in it."""

    def __init__(self, page, mac=False, screen=None, touch=False):
        self.server = StaticServer(page)
        self.browser = Browser()
        self.mac = mac
        try:
            self.browser.allow_clipboard(self.server.url)
            if mac:
                self.browser.emulate_mac()
            if screen:
                self.browser.emulate_screen(*screen, touch=touch)
            self.browser.navigate(self.server.url)
        except PageError:
            self.close()
            raise

    def close(self):
        self.browser.close()
        self.server.close()

    def main_window(self):
        return self.browser.window(MAIN, seconds=60)

    def choose(self, menu_key, item_key):
        """Opens a menu of the main window by its access key and chooses an item by its own.
        On a Mac, Option + letter types another character while the key stays the letter's."""
        if self.mac:
            typed = {"s": "ß", "c": "ç", "a": "å", "f": "ƒ"}[menu_key]
            self.browser.key(typed, ALT, code=f"Key{menu_key.upper()}")
        else:
            self.browser.key(menu_key, ALT)
        self.browser.key(item_key)

    def copied_results(self):
        """What the results area gives the clipboard by keys alone: select all, copy."""
        select_and_copy = META if self.mac else CONTROL
        self.browser.clear_clipboard()
        self.browser.key("a", select_and_copy)
        self.browser.key("c", select_and_copy)
        return self.browser.clipboard_text()

    def main_frame(self):
        """Where the main window stands in the page, its frame included, in CSS pixels."""
        return self.browser.evaluate("""(() => {
            const root = document.querySelector("#screen #qt-shadow-container").shadowRoot;
            const w = [...root.querySelectorAll(".qt-window")].find(
                w => w.querySelector(".window-name")?.textContent === """ + json.dumps(MAIN) + """);
            const r = w.getBoundingClientRect();
            return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
        })()""")

    def close_button(self, title):
        """The middle of the close button in the title bar of the window of this title."""
        return self.browser.evaluate(f"""(() => {{
            const root = document.querySelector("#screen #qt-shadow-container").shadowRoot;
            const w = [...root.querySelectorAll(".qt-window")].find(
                w => w.querySelector(".window-name")?.textContent === {title!r});
            const buttons = [...w.querySelectorAll(".title-bar .image-button")].filter(
                b => b.getBoundingClientRect().width > 0);
            const r = buttons[buttons.length - 1].getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        }})()""")

    def window_blocked(self, title):
        return next(w for w in self.browser.windows() if w["title"] == title)["blocked"]

    def check_console(self):
        for error in self.browser.console_errors():
            fail(f"the browser's console shows an error: {error}")


def run(session, check, *arguments):
    """Runs one mode's CHECK in its SESSION: what stops it is a failure, and so is any error in
    the browser's console."""
    try:
        check(session, *arguments)
        session.check_console()
    except PageError as error:
        fail(str(error))
    finally:
        session.close()


def check_typing_changes_nothing(session, references):
    """Letters, Enter, Backspace and a paste into the read-only results leave them as they were."""
    browser = session.browser
    browser.evaluate("navigator.clipboard.writeText('collé')")
    browser.type_text("xyz")
    for key in ("Enter", "Backspace", "Backspace"):
        browser.key(key)
    browser.key("v", CONTROL)
    compare("Send+More=Money -> MAX, then typing and a paste into the results", session.copied_results(),
            references / "send-more-max.txt")


def set_letters_differ(session, checked_now):
    """Opens the constraints dialog by keys, checks that Escape leaves it open, ticks or unticks
    the first constraint with Space and applies it with Enter on OK."""
    browser = session.browser
    session.choose("f", "c")
    browser.window(CONSTRAINTS)
    if not session.window_blocked(MAIN):
        fail("the main window takes input while the constraints dialog is open")
    browser.key("Escape")  # does nothing there, as on the desktop
    browser.key("Tab")     # from OK to the first check box
    browser.key("Space")
    browser.key("Tab")     # past the disabled second check box, back to OK
    if not any(w["title"] == CONSTRAINTS for w in browser.windows()):
        fail("Escape closed the constraints dialog; only its OK button and close button do")
        return
    browser.key("Enter")
    browser.window_gone(CONSTRAINTS)
    print(f"ok: the constraints dialog by keys; letters must differ: {checked_now}", flush=True)


def check_about_box(session, closing_key):
    session.choose("a", "a")
    session.browser.window(ABOUT)
    session.browser.key(closing_key)
    session.browser.window_gone(ABOUT)
    print(f"ok: the About box opened by keys, closed by {closing_key}", flush=True)


def check_window_centred(session, width, height):
    """Makes the browser's window WIDTH x HEIGHT and checks that the main window is whole and
    centred in it."""
    session.browser.emulate_screen(width, height)
    wanted = "the main window centred in a page of {} x {}".format(width, height)

    def centred():
        frame = session.main_frame()
        page_width, page_height = session.browser.evaluate(
            "[document.documentElement.clientWidth, document.documentElement.clientHeight]")
        whole = frame["left"] >= 0 and frame["top"] >= 0 and frame["right"] <= page_width \
            and frame["bottom"] <= page_height
        return frame if whole and abs(frame["left"] - (page_width - frame["right"])) <= 2 else None

    try:
        frame = wait_until(wanted, 10, centred)
        print(f"ok: {wanted}: frame at {frame}", flush=True)
    except PageError as error:
        fail(str(error))


def check_keyboard(session, references, screenshots):
    browser = session.browser
    main = session.main_window()
    width, height = main["client"][2:]
    if width != MAIN_CLIENT[0] or not MAIN_CLIENT[1] < height < MAIN_CLIENT[1] + 40:
        fail(f"the main window's client area is {width} x {height}, not {MAIN_CLIENT[0]} wide and "
             f"{MAIN_CLIENT[1]} high below its menu bar")
    # No click, ever: the page's keyboard goes to the window from the start.
    for menu_key, item_key, reference, what in COMMANDS:
        session.choose(menu_key, item_key)
        if screenshots and reference == "send-more-max.txt" and item_key == "m":
            browser.screenshot(screenshots / "web-main-window.png")
        compare(what, session.copied_results(), references / reference)
    session.choose("s", "m")
    check_typing_changes_nothing(session, references)

    if screenshots:
        picture_of_window(session, "f", "c", CONSTRAINTS, screenshots / "web-constraints-dialog.png")
    set_letters_differ(session, checked_now=False)
    session.choose("s", "r")
    compare("Send+More=Money -> Résoudre le problème, letters may repeat", session.copied_results(),
            references / LETTERS_MAY_REPEAT)
    set_letters_differ(session, checked_now=True)
    session.choose("s", "m")
    compare("Send+More=Money -> MAX once letters must differ again", session.copied_results(),
            references / "send-more-max.txt")

    if screenshots:
        picture_of_window(session, "a", "a", ABOUT, screenshots / "web-about-box.png")
    check_about_box(session, "Enter")
    check_about_box(session, "Escape")
    session.choose("c", "u")
    compare("Carré magique -> Une seulle soultion after the About box", session.copied_results(),
            references / "magic-first.txt")

    for width, height in ((700, 520), (1280, 900)):
        check_window_centred(session, width, height)

    check_licence_and_source_links(browser)


def picture_of_window(session, menu_key, item_key, title, path):
    """Opens a window by its menu item, takes the page's picture and closes the window by Enter."""
    session.choose(menu_key, item_key)
    session.browser.window(title)
    session.browser.screenshot(path)
    session.browser.key("Enter")
    session.browser.window_gone(title)


def check_licence_and_source_links(browser):
    """The footer links the licence of the whole (GPL-3.0, in the notices), ZAV's own (MIT), and
    the source of ZAV and of Qt, each the bytes whose SHA-256 sum SHA256SUMS gives."""
    links = browser.evaluate("[...document.querySelectorAll('footer a')].map(a => a.getAttribute('href'))")
    fetched = browser.evaluate("""(async () => {
        const result = {};
        for (const a of document.querySelectorAll('footer a')) {
            const response = await fetch(a.href);
            const bytes = await response.arrayBuffer();
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            result[a.getAttribute('href')] = {
                ok: response.ok,
                sha256: [...digest].map(b => b.toString(16).padStart(2, '0')).join(''),
                text: a.getAttribute('href').endsWith('.txt') || a.getAttribute('href') === 'SHA256SUMS'
                    ? new TextDecoder().decode(bytes) : null };
        }
        return result; })()""")
    for link in links:
        if not fetched[link]["ok"]:
            fail(f"the page's link to {link} does not work")
    for link, expected in (("LICENSE.txt", "MIT License"), ("THIRD-PARTY-NOTICES.txt", "GNU GENERAL PUBLIC LICENSE"),
                           ("THIRD-PARTY-NOTICES.txt", "as a whole under GPL-3.0-only")):
        if link not in fetched or expected not in fetched[link]["text"]:
            fail(f"the page has no link to {link}" if link not in fetched else f"{link} does not hold {expected!r}")
    sums = dict(reversed(line.split()) for line in (fetched.get("SHA256SUMS") or {"text": ""})["text"].splitlines())
    sources = [link for link in links if link.endswith((".tar.xz", ".dsc"))]
    if not any(link.startswith("zav-") for link in sources) or not any(link.startswith("qt6-base_") for link in sources):
        fail(f"the page does not link both ZAV's and Qt's source: {links}")
    for link in sources:
        if sums.get(link) != fetched[link]["sha256"]:
            fail(f"{link}'s SHA-256 is {fetched[link]['sha256']}, SHA256SUMS says {sums.get(link)}")
    print(f"ok: the page links the licences and the source ({', '.join(sources)}), each as SHA256SUMS says",
          flush=True)


def check_mac_keyboard(session, references):
    session.main_window()
    if session.browser.evaluate("navigator.platform") != "MacIntel":
        fail("the page does not see a Mac")
    for menu_key, item_key, reference, what in (COMMANDS[0], COMMANDS[4]):
        session.choose(menu_key, item_key)
        compare(f"{what} by Option and Cmd", session.copied_results(), references / reference)
    check_about_box(session, "Enter")
    session.choose("f", "c")
    session.browser.window(CONSTRAINTS)
    # A click on the main window, which the dialog blocks, leaves the keys with the dialog.
    main = session.main_window()
    session.browser.click(main["client"][0] + 100, main["client"][1] + 200)
    session.browser.key("Enter")
    session.browser.window_gone(CONSTRAINTS)
    print("ok: Option+F, C opened the constraints dialog; after a click on the main window, Enter "
          "closed it", flush=True)
    # Closed by its close button, the dialog applies nothing, and the keys go on to the menus.
    session.choose("f", "c")
    session.browser.window(CONSTRAINTS)
    for key in ("Tab", "Space"):  # unticks the first constraint
        session.browser.key(key)
    session.browser.click(*session.close_button(CONSTRAINTS))
    session.browser.window_gone(CONSTRAINTS)
    session.choose("s", "m")
    compare("Send+More=Money -> MAX after the constraints dialog was closed by its close button",
            session.copied_results(), references / "send-more-max.txt")


def check_touch(session, references, size):
    width, height = size
    browser = session.browser
    main = session.main_window()
    frame = session.main_frame()
    browser.evaluate("window.scrollTo(100, 0)")  # a page that can scroll sideways moves now
    view = browser.evaluate("[window.scrollX, visualViewport.offsetLeft, visualViewport.width, visualViewport.scale]")
    layout = dict(frame, scrolled=view[0], shown=[view[1], view[1] + view[2]], scale=view[3])
    if layout["left"] < layout["shown"][0] or layout["right"] > layout["shown"][1] or layout["scrolled"]:
        fail(f"on a {width} x {height} screen the main window is not whole: {layout}")
    else:
        print(f"ok: on a {width} x {height} screen the main window is whole, shown at "
              f"{layout['scale']:.2f} of its size: {layout}", flush=True)
    client = main["client"]
    menu_bar = client[3] - MAIN_CLIENT[1]  # the canvas holds the menu bar above the client area

    def tap_menu(title):
        browser.tap(client[0] + MENU_TITLES[title], client[1] + menu_bar / 2)

    def tap_item(index):
        popup = wait_until("the menu opened by a tap", 10, lambda: next(
            (w for w in browser.windows() if w["title"] == "" and w["client"][2] > 0), None))
        x, y, w, h = popup["client"]
        browser.tap(x + w / 2, y + MENU_ITEM_HEIGHT * index + MENU_ITEM_HEIGHT / 2 + 2)

    tap_menu("Send+More=Money")
    tap_item(1)  # MAX, under the greyed "Résoudre le problème"
    browser.tap(client[0] + MEMO_TOP_LEFT[0] + 40, client[1] + menu_bar + MEMO_TOP_LEFT[1] + 40)
    compare(f"Send+More=Money -> MAX by taps on {width} x {height}", session.copied_results(),
            references / "send-more-max.txt")
    tap_menu("Carré magique")
    tap_item(1)  # MOY
    compare(f"Carré magique -> MOY by taps on {width} x {height}", session.copied_results(),
            references / "magic-moy.txt")

    tap_menu("Fichier")
    tap_item(0)
    dialog = browser.window(CONSTRAINTS)
    browser.tap(*centre(dialog["client"], CHECKBOX1))
    browser.tap(*centre(dialog["client"], OK_BUTTON))
    browser.window_gone(CONSTRAINTS)
    tap_menu("Send+More=Money")
    tap_item(0)  # "Résoudre le problème", offered now
    compare(f"Résoudre le problème by taps on {width} x {height}", session.copied_results(),
            references / LETTERS_MAY_REPEAT)

    tap_menu("Aide")
    tap_item(0)
    about = browser.window(ABOUT)
    browser.tap(*centre(about["client"], ABOUT_OK_BUTTON))
    browser.window_gone(ABOUT)
    print("ok: the About box opened and closed by taps", flush=True)


# Where the menu titles' middles stand in the menu bar, from the client area's left edge, and
# how high a menu's items are, in CSS pixels: measured on the page's screenshots.
MENU_TITLES = {"Fichier": 25, "Send+More=Money": 100, "Carré magique": 200, "Aide": 262}
MENU_ITEM_HEIGHT = 22


# The menus' captions and their items' captions, as a screen reader reads them (no "&").
MENU_ITEMS = (
    ("Fichier", "f", ("Contraintes", "Quitter")),
    ("Carré magique", "c", ("Résolution avec une optimisation MAX", "Résolution avec une optimisation MOY",
                            "Une seulle soultion")),
    ("Aide", "a", ("A propos ...",)),
    ("Send+More=Money", "s", ("Résoudre le problème", "Résolution avec une optimisation MAX",
                              "Résolution avec une optimisation MOY", "Résolution sans optimisation")),
)


def check_screen_reader(session, references):
    browser = session.browser
    switch = "Activer le lecteur d’écran"
    session.main_window()
    nodes = browser.accessibility_nodes()
    buttons = [node for node in nodes if node[0] == "button" and node[1] == switch]
    if not buttons:
        fail(f"before it is switched on, the page offers no button {switch!r}: "
             f"{[n[:2] for n in nodes if n[0] == 'button']}")
        return
    browser.activate(buttons[0][3])

    def named(role, name):
        return lambda: next((n for n in browser.accessibility_nodes()
                             if n[0] == role and " ".join(n[1].split()) == " ".join(name.split())), None)

    def expect(role, name, what):
        try:
            return wait_until(f"{what}: a {role} named {name!r} in the accessibility tree", 10, named(role, name))
        except PageError as error:
            fail(str(error))
            print("  the tree holds: " + repr([n[:2] for n in browser.accessibility_nodes()
                                                if n[1] or n[0] in ("textbox", "menu", "menubar")]))
            return None

    for title in ("Fichier", "Send+More=Money", "Carré magique", "Aide"):
        expect("menuitem", title, "the menu bar")
    # Each menu's items while it is open; the last one opened stays open for its command.
    for title, key, items in MENU_ITEMS:
        session.browser.key(key, ALT)
        for item in items:
            expect("menuitem", item, f"the open menu {title}")
        if key != "s":
            session.browser.key("Escape")
    session.browser.key("m")
    results = expect("textbox", "Résultats", "the results area")
    if results:
        text = wait_until("the results in the accessibility tree", 10, lambda: next(
            (n[2] for n in browser.accessibility_nodes() if n[0] == "textbox" and n[1] == "Résultats"
             and n[2]), None))
        compare("the results as a screen reader gets them", text, references / "send-more-max.txt")
    try:
        wait_until("the status text in the accessibility tree", 10, lambda: next(
            (n for n in browser.accessibility_nodes() if n[1] == "Recherche des solutions terminée."), None))
    except PageError as error:
        fail(str(error))

    session.choose("f", "c")
    browser.window(CONSTRAINTS)
    for role, name in (("checkbox", "Toutes les lettres  sont différentes"),
                       ("checkbox", "Le domaine des lettres est [0..9]"), ("button", "OK")):
        expect(role, name, "the constraints dialog")
    browser.key("Enter")
    browser.window_gone(CONSTRAINTS)

    session.choose("a", "a")
    browser.window(ABOUT)
    for name in ("A", "ZAV", "Application"):
        expect("StaticText", name, "the About box")
    expect("button", "OK", "the About box")
    browser.key("Escape")
    browser.window_gone(ABOUT)
    print("ok: the accessibility tree shows the menus, the results, the status and both dialogs",
          flush=True)


def check_without_wasm(page):
    with tempfile.TemporaryDirectory(prefix="zav-page-") as copy:
        shutil.copytree(page, copy, dirs_exist_ok=True)
        (Path(copy) / "zav.wasm").unlink()
        session = Session(copy)
        try:
            message = wait_until("the page's message that zav.wasm is missing", 30, lambda: session.browser.evaluate(
                "(() => { const status = document.getElementById('status');"
                " return status?.className === 'failed' && !status.hidden"
                " ? document.getElementById('message').textContent : null; })()"))
            if "« zav.wasm » n’a pas pu être chargé" not in message or "404" not in message:
                fail(f"the page says {message!r}, not that zav.wasm could not be loaded (404)")
            else:
                print(f"ok: the page says: {message}", flush=True)
        except PageError as error:
            fail(str(error))
        finally:
            session.close()


def screen_size(text):
    width, height = text.split("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=("keyboard", "mac-keyboard", "touch", "screen-reader", "without-wasm"))
    parser.add_argument("arguments", nargs="+")
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args()
    given = list(arguments.arguments)
    if arguments.mode == "touch":
        size = screen_size(given.pop(0))
    page = Path(given[0])
    references = Path(given[1]) if len(given) > 1 else None
    if arguments.mode == "keyboard":
        run(Session(page), check_keyboard, references, arguments.screenshots)
    elif arguments.mode == "mac-keyboard":
        run(Session(page, mac=True), check_mac_keyboard, references)
    elif arguments.mode == "touch":
        run(Session(page, screen=size, touch=True), check_touch, references, size)
    elif arguments.mode == "screen-reader":
        run(Session(page), check_screen_reader, references)
    else:
        check_without_wasm(page)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
