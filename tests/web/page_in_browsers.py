"""ZAV's web page in each of the three browser engines, used as the people it is for use it.

    python3 page_in_browsers.py ENGINE MODE PAGE_FOLDER REFERENCE_FOLDER [--screenshots FOLDER]

ENGINE is chromium (Debian's, over the DevTools protocol), firefox (Debian's Firefox ESR, over
WebDriver BiDi) or webkit (Debian's WebKitGTK, Safari's engine, over WebKitWebDriver). MODE is:
keyboard  keys only from load to end: the menu bar entered by Alt alone, F10, Tab and Alt + letter,
          moved about by arrows and letters; every command, its results copied with Ctrl+A and
          Ctrl+C and pasted elsewhere, byte for byte the desktop's reference text; the caret on
          the completion line and the status line written anew after every command; typing and
          pasting into the results change nothing, and Ctrl+C with nothing selected leaves the
          clipboard alone; both dialogs there and back by their keys, Escape doing nothing in the
          constraints dialog even after a click on its blank part, Alt + any character safe; the
          browser's own keys and menu bar left alone; after "Quitter", keys throw nothing.
menubar   the menu bar's key table (WAI-ARIA's menubar and menu keys, Alt, F10 and the access
          letters as Windows' menus have them, in either case) from every title and every item;
          Enter, Space and letters on items that run a command; each item that opens a dialog by
          every way to it (arrows, its menu's letter, access letters, the pointer; Enter and
          Space), the first time and later: the dialog stays open, and closed, gives the focus
          back to the menu's title, or to the results once they show.
phone     a 360 x 640 screen (touch where the engine can emulate it); tablet: 768 x 1024. The
          windows and every open menu whole on screen, the About box not cut, every command,
          check box and button by taps, a tap outside an open menu closing it. Then 320, 360 and
          390 px wide, at the default text size and with a larger text, in the standard and (where
          the engine can have it) the older kind of CSS zoom: every window and menu whole as
          drawn, nothing to scroll sideways, every button reached by a tap where it is drawn;
          and the screen narrowed after load.
offline   after one visit, the server stopped: the page opens, by its folder and by its
          index.html, and every command runs; the footer's links open their files, never the page;
          a changed file is never kept; a new version is served whole at the next visit; a version
          deployed while two pages are open is offered in French, loaded whole when chosen while
          the other page goes on working, and « Rouvrir ZAV » opens the newest; a page whose
          index.html a host changed works online and says once in its footer that it will not
          open offline.
older     the page as the oldest browsers it serves get it (tests/web/older_browser.js, run before
          its first script, takes away what they lack: checkVisibility, closedby, CloseWatcher,
          requestClose, popover, navigator.keyboard, userAgentData, CSS zoom): the keyboard mode,
          the phone's taps on a 320 x 568 screen, where the windows must still be whole, the
          tablet's, and the random session.
text-size the windows at the browser's default text size exactly the program's sizes and places,
          no id twice in the document, which is valid HTML (html-validate, pinned); then with WCAG 1.4.12's text spacing, in a browser set to
          a larger text (Firefox: text-only zoom at 200 %; Chromium and WebKit: a default text
          size of 32 pixels), and with both: every caption, menu item, label and status text
          whole, every control inside its window, nothing to scroll sideways; and on a narrow
          screen, the text made larger after load: every window fitted again.
random    a long random session of keys, chords and taps from a fixed seed: the results always
          one command's whole text, nothing thrown, keys alone always bring the main window back,
          and every command exact afterwards.
failure   another script of the page throwing and rejecting: ZAV works on; then a call into the
          core that throws once the page has started: the page says so in French, once, shows no
          window and takes no key any more.

Every mode fails on an error the page throws. Each failure is a FAIL: line; the exit status is
1 if any.
"""
import argparse
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chromium_page import ALT, CONTROL, SHIFT, Browser, PageError, StaticServer, wait_until  # noqa: E402

MAIN = "ZAV Aplication"
DONE = "Recherche des solutions terminée."
LETTERS_MAY_REPEAT = "send-more-letters-may-repeat.txt"

# Each solving command: its menu's access key, its own, its item, the reference text.
COMMANDS = (
    ("s", "m", "Mthode11", "send-more-max.txt"),
    ("s", "o", "Mthode21", "send-more-max.txt"),
    ("s", "s", "Mthode31", "send-more-max.txt"),
    ("c", "m", "RsolutionavecuneoptimisationMAX1", "magic-moy.txt"),
    ("c", "o", "RsolutionavecuneoptimisationMOY1", "magic-moy.txt"),
    ("c", "u", "Uneseullesoultion1", "magic-first.txt"),
)
STRATEGIES = ("Mthode11", "Mthode21", "Mthode31")
# What each menu, item and dialog control reads, and its underlined letter, as the program shows them.
DRAWN_CAPTIONS = [
    ["Fichier1", "Fichier", "F"], ["Contraintes1", "Contraintes", "C"], ["Quitter1", "Quitter", "Q"],
    ["Rsoudre1", "Send+More=Money", "S"], ["Rsoudreleproblme1", "Résoudre le problème", "R"],
    ["Mthode11", "Résolution avec une optimisation MAX", "M"],
    ["Mthode21", "Résolution avec une optimisation MOY", "O"], ["Mthode31", "Résolution sans optimisation", "s"],
    ["RsoudreCarrmagique1", "Carré magique", "C"],
    ["RsolutionavecuneoptimisationMAX1", "Résolution avec une optimisation MAX", "M"],
    ["RsolutionavecuneoptimisationMOY1", "Résolution avec une optimisation MOY", "O"],
    ["Uneseullesoultion1", "Une seulle soultion", "U"], ["Aide1", "Aide", "A"], ["Aproposde1", "A propos ...", "A"],
    ["Button1", "OK", "O"], ["Button1", "OK", "O"], ["CheckBox1", "Toutes les lettres  sont différentes", ""],
    ["CheckBox2", "Le domaine des lettres est [0..9]", ""],
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def ok(message):
    print("ok: " + message, flush=True)


def expect(condition, message):
    if condition:
        ok(message)
    else:
        fail(message)
    return condition


def run_mode(browser, servers, mode):
    """Runs a mode, then fails on what the page threw; closes the browser and the servers, prints
    the verdict and exits 1 on any failure."""
    try:
        mode()
        for error in browser.console_errors():
            fail(f"the browser's console: {error}")
    except PageError as error:
        fail(str(error))
    finally:
        browser.close()
        for server in servers:
            server.close()


def verdict(what):
    print(f"{what}: {'FAILED' if failures else 'passed'}")
    sys.exit(1 if failures else 0)


# The older kind of CSS zoom, in which getBoundingClientRect answers in a zoomed element's own,
# unzoomed pixels (Chrome 109 to 127, Safari 15.4 to 17), as Chromium's switch and WebKit's
# features give it back. Firefox never had it: before 126 it had no zoom at all (the older mode).
OLDER_ZOOM = {"chromium": ["--disable-blink-features=StandardizedBrowserZoom"],
              "webkit": ["-EvaluationTimeZoom", "-GetBoundingClientRectZoomed"]}


def start_browser(engine, larger_text=False, older_zoom=False, phone=False):
    """The engine's browser; with LARGER_TEXT, set to a larger text as its user would set it:
    Firefox's text-only zoom at 200 % (as the system's text scale gives it), the default text size
    of Chromium and WebKit at 32 pixels; with OLDER_ZOOM, with the older kind of CSS zoom; with
    PHONE, WebKit able to show a phone's width: its window is never narrower than its toolbar
    needs, so the desktop's text scale (3) scales the whole page, as a phone's screen does."""
    if engine == "chromium":
        browser = Browser(OLDER_ZOOM["chromium"] if older_zoom else ())
        if larger_text:
            browser.send("Page.setFontSizes", fontSizes={"standard": 32})
        return browser
    from webdriver_page import Firefox, WebKit
    if engine == "firefox":
        return Firefox({"browser.display.os-zoom-behavior": 2, "ui.textScaleFactor": 200} if larger_text else None)
    return WebKit({"default-font-size": 32} if larger_text else None, features=OLDER_ZOOM["webkit"] if older_zoom else (),
                  text_scale=3 if phone else None)


class Page:
    """The page in one browser, with what the tests read of it."""

    def __init__(self, browser, references):
        self.browser = browser
        self.references = references

    def open(self, url):
        self.browser.navigate(url)
        self.browser.wait_for("the page ready", "document.documentElement?.dataset.ready !== undefined")
        # What the page changes in the status line, for what a screen reader would hear.
        self.js("""(() => { window.zavStatusTexts = [];
            new MutationObserver(() => zavStatusTexts.push(document.getElementById('Form1-StatusBar1').textContent))
                .observe(document.getElementById('Form1-StatusBar1'), {childList: true, characterData: true, subtree: true});
            return true; })()""")

    def js(self, expression):
        return self.browser.evaluate(expression)

    def focused(self):
        """The focused element's object name (a control's, whose id also names its window), id or tag."""
        return self.js("(e => e?.dataset?.name || e?.id || e?.tagName)(document.activeElement)")

    def results(self):
        return self.js("document.getElementById('Form1-Memo1').value")

    def status(self):
        return self.js("document.getElementById('Form1-StatusBar1').textContent")

    def done(self):
        """Waits until the status line shows the completion text (written anew after a moment)."""
        try:
            return self.browser.wait_for("the completion line in the status", f"document.getElementById('Form1-StatusBar1')"
                                         f".textContent === {DONE!r}", 5)
        except PageError:
            return False

    def expanded(self):
        return self.js("[...document.querySelectorAll('#MainMenu1 > li > [aria-expanded=true]')].map(e => e.id).join()")

    def offered(self, item):
        return self.js(f"document.getElementById('{item}').getAttribute('aria-disabled') === 'false'")

    def dialog_open(self, name):
        return self.js(f"document.getElementById('{name}').open")

    def checked(self):
        return self.js("document.getElementById('Form3-CheckBox1').checked")

    def reference(self, name):
        return (self.references / name).read_text(encoding="utf-8")

    def compare(self, what, text, reference):
        expected = self.reference(reference)
        if text == expected:
            ok(f"{what} gives {reference} exactly")
            return True
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        fail(f"{what}: the results differ from {reference} at character {at} (page {text[at:at + 40]!r}, "
             f"reference {expected[at:at + 40]!r}; {len(text)} characters against {len(expected)})")
        return False

    def centre(self, selector):
        return self.js(f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()")

    def within_screen(self, selector):
        return self.js(f"""(() => {{
            const r = document.querySelector({selector!r}).getBoundingClientRect();
            return r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5
                && document.documentElement.scrollWidth <= innerWidth; }})()""")

    # The clipboard, through the page's own paste: a text box the test adds below the windows.
    def paste_box(self):
        self.js("""(() => { if (!document.getElementById('zav-test-paste')) {
            const box = document.createElement('textarea'); box.id = 'zav-test-paste';
            box.setAttribute('aria-label', 'test'); document.body.append(box); } return true; })()""")

    def put_on_clipboard(self, text):
        """Copies TEXT to the clipboard with the keys, from the test's own text box."""
        self.paste_box()
        self.js(f"(() => {{ const box = document.getElementById('zav-test-paste'); box.value = {text!r};"
                " box.focus(); box.select(); return true; })()")
        self.browser.key("c", CONTROL)

    def clipboard(self):
        """What the clipboard holds, pasted by Ctrl+V into the test's own text box; the focus
        goes back where it was."""
        self.paste_box()
        self.js("(() => { window.zavFocusBefore = document.activeElement; const box = document.getElementById("
                "'zav-test-paste'); box.value = ''; box.focus(); return true; })()")
        self.browser.key("v", CONTROL)
        try:
            text = self.browser.wait_for("the clipboard pasted", "document.getElementById('zav-test-paste').value", 10)
        except PageError:
            text = ""
        self.js("(() => { document.getElementById('zav-test-paste').value = ''; zavFocusBefore?.focus(); "
                "return true; })()")
        return text.replace("\r\n", "\n")

    def copy_results(self):
        """Selects all of the results and copies them with the keys; a marker goes on the
        clipboard first, so a copy that did not happen cannot pass for one."""
        self.put_on_clipboard("nothing copied yet")
        self.js("document.getElementById('Form1-Memo1').focus() ?? true")
        self.browser.key("a", CONTROL)
        self.browser.key("c", CONTROL)
        return self.clipboard()


def tab_to(page, control):
    """Tab until CONTROL has the focus, a dialog's few controls at most; False if it never does."""
    for _ in range(6):
        if page.focused() == control:
            return True
        page.browser.key("Tab")
    return page.focused() == control


def status_written_anew(page, what):
    """The status line got its completion text added again since the mark: a screen reader
    announces it, even when it reads as after the previous command."""
    completed = page.done()
    texts = page.js("zavStatusTexts.splice(0)")
    expect(completed and "" in texts and texts[-1] == DONE,
           f"{what}: the status line written anew, so that a screen reader announces it ({texts})")


def run_command_by_keys(page, menu_key, item_key, item, reference, how):
    browser = page.browser
    page.js("zavStatusTexts.splice(0) && true")
    if how == "alt":
        browser.key(menu_key, ALT)
    else:  # Alt alone, then the letters alone
        browser.modifier_alone("Alt")
        browser.key(menu_key)
    expect(page.expanded() != "", f"{item}: its menu opens ({how})")
    browser.key(item_key)
    expect(page.expanded() == "" and page.focused() == "Memo1",
           f"{item}: the menu closes, the results have the focus")
    status_written_anew(page, item)
    # The caret at the start of the completion line, which a screen reader then reads, and the
    # view at the end of the results.
    expect(page.js("""(() => { const m = document.getElementById('Form1-Memo1');
            const line = m.value.slice(m.selectionStart).replace(/\\n$/, '');
            return m.selectionStart === m.selectionEnd && line.startsWith('Fin de recherche')
                && !line.includes('\\n') && m.scrollTop + m.clientHeight >= m.scrollHeight - 2; })()"""),
           f"{item}: the caret on the completion line, the view at the end")
    page.compare(f"{item} by keys", page.results(), reference)


def keyboard(page, url, screenshots):
    browser = page.browser
    if browser.engine == "chromium":
        browser.allow_clipboard(url)
    page.open(url)
    expect(page.focused() == "BODY", "nothing has the focus at load")
    drawn = page.js("""[...document.querySelectorAll('#MainMenu1 [role=menuitem], dialog button:not(.close), dialog label')]
        .map(e => [e.dataset.name || e.id || e.querySelector('input').dataset.name, e.textContent,
                   [...e.querySelectorAll('.access-key')].map(k => k.textContent).join()])""")
    expect(drawn == DRAWN_CAPTIONS, "every menu, item, button and check box reads as the program's caption, "
           f"its access key underlined{'' if drawn == DRAWN_CAPTIONS else f' ({drawn})'}")
    expect(page.js("document.getElementById('Form1-Memo1').hidden") and page.status() == "",
           "the results hidden and the status empty at start")

    # The menu bar by Tab, Alt alone, F10, arrows and letters: each step's keys, then where the
    # focus is and which menu is open; no command runs.
    for keys, focus, menu, what in (
            (["Tab", "ArrowRight"], "Rsoudre1", "", "Tab reaches the menu bar, where the arrows work too"),
            (["Escape"], "BODY", "", "Escape leaves it"),
            (["Alt"], "Fichier1", "", "Alt alone moves into the menu bar, on Fichier"),
            (["ArrowRight", "ArrowDown"], "Rsoudreleproblme1", "Rsoudre1", "arrows open Send+More=Money on its first item"),
            (["Enter"], "Rsoudreleproblme1", "Rsoudre1", "Enter on the greyed Résoudre le problème does nothing"),
            (["ArrowUp"], "Mthode31", "Rsoudre1", "ArrowUp goes round to the last item"),
            (["ArrowRight"], "RsolutionavecuneoptimisationMAX1", "RsoudreCarrmagique1", "ArrowRight opens the next menu"),
            (["Escape"], "RsoudreCarrmagique1", "", "Escape closes the menu, its title kept"),
            (["Escape"], "BODY", "", "Escape again leaves the menu bar"),
            (["F10"], "Fichier1", "", "F10 moves into the menu bar"),
            (["F10"], "BODY", "", "F10 again leaves it"),
            # Shift+Tab from an open menu lands on a menu title: the menu bar still answers.
            (["Alt", "ArrowDown", "Shift+Tab", "Escape", "Alt", "ArrowRight"], "Rsoudre1", "",
             "after Shift+Tab out of a menu, the menu bar still answers the arrows"),
            (["ArrowDown"], "Rsoudreleproblme1", "Rsoudre1", "and opens its menus"),
            (["Escape", "Escape"], "BODY", "", "Escape twice leaves it")):
        for key in keys:
            if key == "Alt":
                browser.modifier_alone("Alt")
            elif key == "Shift+Tab":
                browser.key("Tab", SHIFT)
            else:
                browser.key(key)
        expect(page.focused() == focus and page.expanded() == menu and page.js("document.getElementById('Form1-Memo1').hidden"),
               f"{what} (focus {page.focused()}, open {page.expanded() or 'none'})")

    for number, (menu_key, item_key, item, reference) in enumerate(COMMANDS):
        run_command_by_keys(page, menu_key, item_key, item, reference, "alt" if number % 2 == 0 else "letters")
        if number == 0 and screenshots:
            browser.screenshot(screenshots / "web-main-window.png")
    page.compare("the last command, copied with Ctrl+A and Ctrl+C", page.copy_results(), "magic-first.txt")

    # The results can be read and copied, never changed; with nothing selected, Ctrl+C copies
    # nothing and the clipboard keeps what it had.
    text = page.results()
    page.put_on_clipboard("collé")
    page.js("(() => { const m = document.getElementById('Form1-Memo1'); m.focus(); m.setSelectionRange(5, 5); return true; })()")
    browser.key("c", CONTROL)
    expect(page.clipboard() == "collé", "Ctrl+C with nothing selected leaves the clipboard as it was")
    browser.type_text("xyz")
    browser.key("Backspace")
    browser.key("Enter")
    browser.key("v", CONTROL)
    expect(page.results() == text and page.focused() == "Memo1", "typing and pasting into the results change nothing")

    # The browser's own keys stay the browser's.
    page.js("""(() => { window.zavSeen = []; window.addEventListener('keydown', e => {
        if (!['Alt', 'Control', 'Shift', 'Meta'].includes(e.key)) zavSeen.push(e.key + ':' + e.defaultPrevented); });
        return true; })()""")
    for key, modifiers in (("F5", 0), ("r", CONTROL), ("l", CONTROL), ("=", CONTROL), ("d", ALT), ("t", CONTROL)):
        if browser.engine != "chromium" and key == "F5":
            continue  # a real reload there: the page would start again
        browser.key(key, modifiers)
    seen = page.js("zavSeen.join(' ')")
    expect(seen and ":true" not in seen, f"the browser's own keys left to it ({seen})")

    # The mouse: with a menu open, moving onto another title opens that one.
    browser.click(*page.centre("#Fichier1"))
    browser.hover(*page.centre("#RsoudreCarrmagique1"))
    expect(page.expanded() == "RsoudreCarrmagique1", "with a menu open, the mouse moved onto another title opens it")
    browser.key("Escape")
    browser.key("Escape")

    constraints_dialog(page, screenshots)
    about_box(page, screenshots)

    browser.key("f", ALT)
    browser.key("q")
    expect(page.js("!document.getElementById('Form1') && document.querySelector('.closed-note') !== null"),
           "Fichier -> Quitter closes the main window")
    page.js("""(() => { window.zavAfter = []; document.addEventListener('keydown', e => {
        if (e.key !== 'Alt') zavAfter.push(e.key + ':' + e.defaultPrevented); }); return true; })()""")
    for key in ("F10", "Alt", "Escape", "ArrowDown", "f"):
        if key == "Alt":
            browser.modifier_alone("Alt")
        else:
            browser.key(key, ALT if key == "f" else 0)
    after = page.js("zavAfter.join(' ')")
    expect(page.js("document.querySelector('.closed-note') !== null") and ":true" not in after,
           f"keys after Quitter: the page stays closed and takes no key any more ({after})")


def constraints_dialog(page, screenshots):
    browser = page.browser
    browser.key("f", ALT)
    browser.key("c")
    expect(page.dialog_open("Form3") and page.focused() == "Button1", "Fichier -> Contraintes opens the dialog on OK")
    if screenshots:
        browser.screenshot(screenshots / "web-constraints-dialog.png")
    browser.key("Escape")
    expect(page.dialog_open("Form3"), "Escape does nothing in the constraints dialog")
    # A click on the dialog's blank part leaves the focus on no control; Escape twice still
    # does nothing there.
    x, y = page.js("(() => { const r = document.querySelector('#Form3 .client').getBoundingClientRect();"
                   " return [r.x + 10, r.bottom - 8]; })()")
    browser.click(x, y)
    browser.key("Escape")
    browser.key("Escape")
    expect(page.dialog_open("Form3"), "after a click on its blank part, Escape twice does nothing either")
    browser.key("Tab")
    expect(page.focused() in ("Button1", "CheckBox1"), "Tab from the blank part reaches a control")
    if not expect(tab_to(page, "Button1"), "Tab reaches OK"):
        return
    browser.key("Tab")
    expect(page.focused() == "CheckBox1", "Tab moves from OK to the check box")
    browser.key("Tab")
    expect(page.focused() == "Button1", "Tab goes round inside the dialog")
    browser.key("Tab", SHIFT)
    browser.key("Space")
    expect(not page.checked() and page.offered("Mthode11"), "Space unchecks the box, which applies nothing yet")
    browser.key("Enter")
    expect(page.dialog_open("Form3"), "Enter on the check box does not press OK")
    # Alt alone and F10 do nothing here, and never reach the browser's own menu bar.
    page.js("""(() => { window.zavTaken = []; document.addEventListener('keyup', e => {
        if (e.key === 'Alt') zavTaken.push('Alt:' + e.defaultPrevented); });
        document.addEventListener('keydown', e => { if (e.key === 'F10') zavTaken.push('F10:' + e.defaultPrevented); });
        return true; })()""")
    browser.modifier_alone("Alt")
    browser.key("F10")
    expect(page.dialog_open("Form3") and page.focused() == "CheckBox1"
           and page.js("zavTaken.join()") == "Alt:true,F10:true",
           f"Alt alone and F10 in the dialog are the page's and do nothing ({page.js('zavTaken.join()')})")
    browser.key('"', ALT)
    browser.key("é", ALT)
    expect(page.dialog_open("Form3"), "Alt + a character no control has does nothing, and throws nothing")
    browser.key("Tab")
    browser.key("Enter")
    expect(not page.dialog_open("Form3") and page.focused() == "Memo1", "Enter on OK closes; the results have the focus back")
    expect(page.offered("Rsoudreleproblme1") and not any(page.offered(s) for s in STRATEGIES),
           "OK offers Résoudre le problème alone")
    run_command_by_keys(page, "s", "r", "Rsoudreleproblme1", LETTERS_MAY_REPEAT, "alt")
    browser.key("f", ALT)
    browser.key("c")
    expect(page.focused() == "Button1" and not page.checked(), "the dialog opens again as it was left")
    browser.key("Tab")
    browser.key("Space")
    browser.key("o", ALT)
    expect(not page.dialog_open("Form3") and all(page.offered(s) for s in STRATEGIES)
           and not page.offered("Rsoudreleproblme1"), "checked again and Alt+O (OK): the three strategies are back")
    browser.key("f", ALT)
    browser.key("c")
    expect(page.focused() == "Button1" and page.checked(), "OK, which its access key focused, has the focus again")
    browser.key("Enter")


def about_box(page, screenshots):
    browser = page.browser
    for closing in (("Enter", 0), ("Escape", 0), ("o", ALT)):
        browser.key("a", ALT)
        browser.key("a")
        expect(page.dialog_open("Form2") and page.focused() == "Button1", "Aide -> A propos opens the About box on OK")
        if closing[0] == "Enter":
            # A French keyboard's Alt+3 types a double quote: no control has it.
            browser.key('"', ALT)
            expect(page.dialog_open("Form2"), 'Alt + " does nothing in the About box, and throws nothing')
            if screenshots:
                browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
                browser.screenshot(screenshots / "web-about-box.png")
        browser.key(*closing)
        expect(not page.dialog_open("Form2") and page.focused() == "Memo1",
               f"{'+'.join(map(str, closing))} closes the About box, the focus back on the results")


# ---- The menu bar pattern ----------------------------------------------------------------------

# The menus as the program has them: each title, its access letter and its items with theirs.
MENUS = (
    ("Fichier1", "f", (("Contraintes1", "c"), ("Quitter1", "q"))),
    ("Rsoudre1", "s", (("Rsoudreleproblme1", "r"), ("Mthode11", "m"), ("Mthode21", "o"), ("Mthode31", "s"))),
    ("RsoudreCarrmagique1", "c", (("RsolutionavecuneoptimisationMAX1", "m"), ("RsolutionavecuneoptimisationMOY1", "o"),
                                  ("Uneseullesoultion1", "u"))),
    ("Aide1", "a", (("Aproposde1", "a"),)),
)
OUT = "out of the menu bar"  # the focus anywhere but in the menu bar (the browser's next stop)

# Where the focus is, which menu is open and which dialog: what every row of the table checks.
MENU_STATE = """[(e => e === null || e === document.body ? 'BODY' : document.getElementById('MainMenu1').contains(e)
                    || e.closest('dialog') || e.id === 'Form1-Memo1' ? (e.dataset.name || e.id) : 'out of the menu bar')
                 (document.activeElement),
                 [...document.querySelectorAll('#MainMenu1 > li > [aria-expanded=true]')].map(e => e.id).join(),
                 [...document.querySelectorAll('dialog')].filter(d => d.open).map(d => d.id).join()]"""


def press(browser, key):
    """One key as a user presses it: "Alt" alone, a chord ("Shift+Tab", "Alt+f"), or a key."""
    if key == "Alt":
        browser.modifier_alone("Alt")
    elif "+" in key and len(key) > 1:
        modifier, name = key.split("+", 1)
        browser.key(name, {"Shift": SHIFT, "Alt": ALT}[modifier])
    else:
        browser.key(key)


def title_rows():
    """From each menu title, the menu bar's keys (WAI-ARIA's menubar table; Alt, F10 and the
    access letters as Windows' menus have them): the keys that reach it, each key, and where the
    focus then is and which menu is open."""
    rows = []
    last = len(MENUS) - 1
    for m, (title, _, items) in enumerate(MENUS):
        reach = ["Alt"] + ["ArrowRight"] * m
        follows = {
            "ArrowRight": (MENUS[(m + 1) % len(MENUS)][0], ""), "ArrowLeft": (MENUS[m - 1][0], ""),
            "Home": (MENUS[0][0], ""), "End": (MENUS[last][0], ""),
            "ArrowDown": (items[0][0], title), "Enter": (items[0][0], title), "Space": (items[0][0], title),
            "ArrowUp": (items[-1][0], title), "Escape": ("BODY", ""), "Tab": (OUT, ""), "Shift+Tab": (OUT, ""),
            "x": (title, ""),  # a letter no menu has
            # Another menu's access letter opens it (Windows' menus; the pattern would move to a
            # title starting with it), in either case: with Shift and with Caps Lock.
            MENUS[(m + 2) % len(MENUS)][1]: (MENUS[(m + 2) % len(MENUS)][2][0][0], MENUS[(m + 2) % len(MENUS)][0]),
            "Shift+" + MENUS[(m + 1) % len(MENUS)][1].upper():
                (MENUS[(m + 1) % len(MENUS)][2][0][0], MENUS[(m + 1) % len(MENUS)][0]),
            MENUS[(m + 3) % len(MENUS)][1].upper(): (MENUS[(m + 3) % len(MENUS)][2][0][0], MENUS[(m + 3) % len(MENUS)][0]),
        }
        rows += [(title, reach, key, focus, menu) for key, (focus, menu) in follows.items()]
    return rows


def item_rows():
    """From each item of each open menu: the keys that move about the menus, and Enter and Space
    on the greyed item, which do nothing."""
    rows = []
    for m, (title, letter, items) in enumerate(MENUS):
        for i, (item, _) in enumerate(items):
            reach = ["Alt+" + letter] + ["ArrowDown"] * i
            after, before = MENUS[(m + 1) % len(MENUS)], MENUS[m - 1]
            follows = {
                "ArrowDown": (items[(i + 1) % len(items)][0], title), "ArrowUp": (items[i - 1][0], title),
                "Home": (items[0][0], title), "End": (items[-1][0], title),
                # The next or the previous menu opens on its first item, as in Windows' menus
                # (one of the pattern's two ways).
                "ArrowRight": (after[2][0][0], after[0]), "ArrowLeft": (before[2][0][0], before[0]),
                # The browser's next tab stop after the menu bar, or the one before the item: its
                # title, the menu bar's own stop.
                "Escape": (title, ""), "Tab": (OUT, ""), "Shift+Tab": (title, ""), "x": (item, title),
            }
            if item == "Rsoudreleproblme1":  # greyed at start: choosing it does nothing
                follows.update({"Enter": (item, title), "Space": (item, title), "r": (item, title)})
            rows += [(item, reach, key, focus, menu) for key, (focus, menu) in follows.items()]
    return rows


def leave_menu_bar(page):
    """Out of the menu bar by its keys, then the focus on nothing, as at load: each row starts there."""
    for _ in range(3):
        if not page.js("document.getElementById('MainMenu1').contains(document.activeElement)"):
            break
        page.browser.key("Escape")
    page.js("document.activeElement?.blur() ?? true")


def menu_key_table(page):
    browser = page.browser
    wrong = []
    rows = title_rows() + item_rows()
    for start, reach, key, focus, menu in rows:
        leave_menu_bar(page)
        for step in reach:
            press(browser, step)
        reached = page.js(MENU_STATE)[0]
        press(browser, key)
        state = page.js(MENU_STATE)
        if reached != start or state != [state[0] if focus == OUT and state[0] in (OUT, "BODY") else focus, menu, ""]:
            wrong.append(f"{key} on {start} (reached: {reached}): focus {state[0]}, open {state[1] or 'none'}, "
                         f"dialog {state[2] or 'none'}; expected {focus}, {menu or 'none'}")
    expect(not wrong, f"the menu bar's key table, {len(rows)} rows from every title and every item: "
                      f"each key as the pattern (or Windows' menus) has it ({'; '.join(wrong[:8])})")


# The ways to a dialog's item: the keys (or "click:SELECTOR") that open its menu and reach it,
# then choose it.
def ways_to(m, i):
    title, letter, items = MENUS[m]
    item, item_letter = items[i]
    down = ["ArrowDown"] * i
    return {
        "arrows, Enter": ["Alt"] + ["ArrowRight"] * m + ["ArrowDown"] + down + ["Enter"],
        "arrows, Space": ["Alt"] + ["ArrowRight"] * m + ["ArrowUp"] + ["ArrowUp"] * (len(items) - 1 - i) + ["Space"],
        "its menu's letter, arrows, Enter": ["Alt+" + letter] + down + ["Enter"],
        "its menu's letter, arrows, Space": ["Alt+" + letter] + down + ["Space"],
        "access letters": ["Alt+" + letter, item_letter],
        "access letters, with Shift": ["Alt", "Shift+" + letter.upper(), "Shift+" + item_letter.upper()],
        "pointer on its title, arrows, Enter": [f"click:#{title}"] + down + ["Enter"],
        "pointer on its title, arrows, Space": [f"click:#{title}"] + down + ["Space"],
        "pointer": [f"click:#{title}", f"click:#{item}"],
    }


def dialogs_by_every_way(page, url):
    """Each item that opens a dialog, by every way to it, with Enter and Space, the first time
    (the page just opened, no command run) and later (after a command, the dialog opened before):
    the dialog stays open, on its first control; closed by Enter on OK, the focus goes back where
    it was: the menu's title before any command, the results after."""
    browser = page.browser
    for phase in ("first", "later"):
        if phase == "later":
            page.open(url)
            browser.key("s", ALT)
            browser.key("m")
            expect(page.done(), "a command run before the dialogs' second round")
        for m, i, dialog in ((0, 0, "Form3"), (3, 0, "Form2")):
            for way, keys in ways_to(m, i).items():
                if phase == "first":
                    page.open(url)
                for key in keys:
                    if key.startswith("click:"):
                        browser.click(*page.centre(key[6:]))
                    else:
                        press(browser, key)
                opened = page.js(MENU_STATE)
                what = f"{MENUS[m][2][i][0]} by {way}, {phase} time"
                expect(opened == ["Button1", "", dialog], f"{what}: the dialog open on OK, the menu closed ({opened})")
                browser.key("Enter")
                back = page.js(MENU_STATE)
                expected = MENUS[m][0] if phase == "first" else "Memo1"
                expect(back == [expected, "", ""], f"{what}: closed by Enter on OK, the focus back on {expected} ({back})")
                if back[0] != expected:
                    page.js("document.getElementById('Form1-Memo1').focus() ?? true")


def command_rows(page):
    """Enter, Space and an access letter (in either case) on an item that runs a command: the
    command runs, the menu closes and the results have the focus."""
    browser = page.browser
    for keys, item, reference in (
            (["Alt+s", "ArrowDown", "Enter"], "Mthode11", "send-more-max.txt"),
            (["Alt+c", "ArrowDown", "Space"], "RsolutionavecuneoptimisationMOY1", "magic-moy.txt"),
            (["Alt+S", "O"], "Mthode21", "send-more-max.txt"),  # Caps Lock
            (["Alt", "Shift+C", "Shift+U"], "Uneseullesoultion1", "magic-first.txt")):
        page.js("document.getElementById('Form1-Memo1').value = '' ?? true")
        for key in keys:
            press(browser, key)
        state = page.js(MENU_STATE)
        expect(state == ["Memo1", "", ""], f"{item} by {', '.join(keys)}: the menu closed, the results focused ({state})")
        page.compare(f"{item} by {', '.join(keys)}", page.results(), reference)


def menubar(page, url):
    page.open(url)
    menu_key_table(page)
    command_rows(page)
    dialogs_by_every_way(page, url)


def touch(page, url, width, height, screenshots):
    browser = page.browser
    page.open(url)
    browser.set_viewport(width, height, scale=2)
    page.open(url)  # opened anew on that screen, as a phone opens it
    size = "{} x {}".format(*page.js("[innerWidth, innerHeight]"))
    input_kind = "taps" if browser.can_touch else "clicks"
    expect(page.within_screen("#Form1"), f"{size}: the whole main window on screen, no sideways scrolling")
    # The window's scale, however the page shows it scaled: its icon as drawn against its own size.
    font = page.js("""(() => { const icon = document.querySelector('#Form1 .title-bar img');
        return parseFloat(getComputedStyle(document.getElementById('Form1-StatusBar1')).fontSize)
            * icon.getBoundingClientRect().width / parseFloat(getComputedStyle(icon).width); })()""")
    # A phone's screen shows it readable as it is; at 320 CSS pixels (a narrow window, 400 %
    # zoom, where each CSS pixel is four of the screen's) whole is what counts.
    if width >= 360:
        expect(font >= 9.5, f"{size}: the windows' text at least 9.5 CSS pixels high ({font:.1f})")

    def tap(selector):
        browser.tap(*page.centre(selector))

    for menu in ("Fichier1", "Rsoudre1", "RsoudreCarrmagique1", "Aide1"):
        tap(f"#{menu}")
        expect(page.expanded() == menu and page.within_screen(f"#{menu}-menu"),
               f"{size}: a tap opens {menu}, its menu whole on screen")
        tap(f"#{menu}")
    tap("#RsoudreCarrmagique1")
    tap("#Form1-caption")
    expect(page.expanded() == "", f"{size}: a tap outside an open menu closes it")
    tap("#RsoudreCarrmagique1")
    tap("#RsolutionavecuneoptimisationMAX1")
    page.compare(f"{size}: Carré magique -> MAX by {input_kind}", page.results(), "magic-moy.txt")
    if screenshots:
        browser.screenshot(screenshots / f"web-{browser.engine}-{width}x{height}.png")

    tap("#Fichier1")
    tap("#Contraintes1")
    expect(page.dialog_open("Form3") and page.within_screen("#Form3"), f"{size}: Contraintes, the dialog whole on screen")
    tap("#Form3-CheckBox1")
    tap("#Form3-Button1")
    expect(not page.dialog_open("Form3") and page.offered("Rsoudreleproblme1"), f"{size}: the box and OK by {input_kind} apply")
    tap("#Rsoudre1")
    tap("#Rsoudreleproblme1")
    page.compare(f"{size}: Résoudre le problème", page.results(), LETTERS_MAY_REPEAT)
    tap("#Fichier1")
    tap("#Contraintes1")
    tap("#Form3-CheckBox1")
    # A tap focuses the check box where the engine does so (not Firefox's); the focus comes back
    # where it was left, else on OK.
    left_on = page.focused() if page.focused() == "CheckBox1" else "Button1"
    tap("#Form3 .close")
    expect(not page.dialog_open("Form3") and page.offered("Rsoudreleproblme1") and not page.offered("Mthode11"),
           f"{size}: the dialog closed by its close button applies nothing")
    tap("#Fichier1")
    tap("#Contraintes1")
    expect(page.checked() and page.focused() == left_on,
           f"{size}: the box shows what was last given it, and the focus is on {left_on} again")
    tap("#Form3-Button1")
    expect(page.offered("Mthode11"), f"{size}: then OK applies it")
    tap("#Rsoudre1")
    tap("#Mthode21")
    page.compare(f"{size}: Send+More=Money -> MOY", page.results(), "send-more-max.txt")
    tap("#Aide1")
    tap("#Aproposde1")
    browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
    expect(page.dialog_open("Form2") and page.within_screen("#Form2")
           and page.js("(() => { const d = document.getElementById('Form2');"
                       " return d.scrollWidth <= d.clientWidth + 1 && d.scrollHeight <= d.clientHeight + 1; })()")
           and page.within_screen("#Form2-Image1"),
           f"{size}: the About box whole on screen, nothing of it cut or scrolled")
    tap("#Form2-Button1")
    expect(not page.dialog_open("Form2"), f"{size}: its OK")
    if width < height and width >= 700:  # a tablet, turned
        browser.set_viewport(height, width, scale=2)
        browser.wait_for("the page laid out again", "innerWidth > innerHeight")
        expect(page.within_screen("#Form1"), f"turned to {height} x {width}: the main window still whole")


# ---- Phones' widths, in either kind of zoom ------------------------------------------------------

PHONE_WIDTHS = (320, 360, 390)
# A zoom of 2 on a box 10 pixels wide: 20 as the standard kind of zoom answers, 10 as the older.
ZOOM_PROBE = """(() => { const probe = document.createElement('div');
    probe.style.cssText = 'zoom: 2; width: 10px; height: 0; position: absolute'; document.body.append(probe);
    const width = probe.getBoundingClientRect().width; probe.remove(); return width; })()"""
# Where an element is drawn, in the screen's CSS pixels: its box, which under the older kind of
# zoom is in its own unzoomed pixels and is then scaled by every zoom on its way to the page.
DRAWN_BOX = """((selector, unzoomed) => {
    const e = document.querySelector(selector); const r = e.getBoundingClientRect(); let zoom = 1;
    if (unzoomed) for (let a = e; a; a = a.parentElement) zoom *= parseFloat(getComputedStyle(a).zoom) || 1;
    return [r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom]; })"""


def settle(page):
    """Two frames of the page's: what is fitted again after a change of size is drawn."""
    page.js("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))")


def phone_widths(page, url, older_zoom, text):
    """At each phone's width: every window and menu whole on the screen as drawn, nothing to
    scroll sideways, and every menu, item, check box and button reached by a real tap where it is
    drawn."""
    browser = page.browser
    kind = "the older kind of zoom" if older_zoom else "the standard zoom"
    for width in PHONE_WIDTHS:
        browser.set_viewport(width, 640, scale=2)
        page.open(url)
        shown = page.js("innerWidth")
        what = f"{shown} px wide, {text}, {kind}"
        if not expect(shown == width, f"{what}: the screen {width} px wide"):
            continue
        if width == PHONE_WIDTHS[0]:
            expect(page.js(ZOOM_PROBE) == (10 if older_zoom else 20), f"{what}: the engine's zoom is of that kind")

        def drawn(selector):
            return page.js(f"{DRAWN_BOX}({selector!r}, {str(older_zoom).lower()})")

        def whole(selector):
            left, top, right, bottom = drawn(selector)
            return (left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= page.js("innerHeight") + 0.5
                    and page.js("document.documentElement.scrollWidth <= document.documentElement.clientWidth"))

        def tap(selector):
            left, top, right, bottom = drawn(selector)
            browser.tap((left + right) / 2, (top + bottom) / 2)

        expect(whole("#Form1"), f"{what}: the main window whole on screen, nothing to scroll sideways {drawn('#Form1')}")
        for menu in ("Fichier1", "Rsoudre1", "RsoudreCarrmagique1", "Aide1"):
            tap(f"#{menu}")
            expect(page.expanded() == menu and whole(f"#{menu}-menu"), f"{what}: a tap opens {menu}, whole on screen")
            tap(f"#{menu}")
        tap("#RsoudreCarrmagique1")
        tap("#RsolutionavecuneoptimisationMAX1")
        page.compare(f"{what}: Carré magique -> MAX by taps", page.results(), "magic-moy.txt")
        tap("#Fichier1")
        tap("#Contraintes1")
        expect(page.dialog_open("Form3") and whole("#Form3"), f"{what}: the constraints dialog whole on screen")
        tap("#Form3-CheckBox1")
        expect(not page.checked(), f"{what}: a tap on the check box reaches it")
        tap("#Form3 .close")
        expect(not page.dialog_open("Form3") and page.offered("Mthode11"), f"{what}: a tap on its close button reaches it")
        tap("#Fichier1")
        tap("#Contraintes1")
        tap("#Form3-CheckBox1")
        tap("#Form3-Button1")
        expect(not page.dialog_open("Form3") and page.checked() and page.offered("Mthode11"),
               f"{what}: a tap on its OK reaches it")
        tap("#Aide1")
        tap("#Aproposde1")
        browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
        expect(page.dialog_open("Form2") and whole("#Form2") and whole("#Form2-Image1"),
               f"{what}: the About box whole on screen")
        tap("#Form2 .close")
        expect(not page.dialog_open("Form2"), f"{what}: a tap on the About box's close button reaches it")
        tap("#Aide1")
        tap("#Aproposde1")
        tap("#Form2-Button1")
        expect(not page.dialog_open("Form2"), f"{what}: a tap on the About box's OK reaches it")
    # Narrowed after load (a phone turned to portrait, a window made narrower): fitted again.
    browser.set_viewport(480, 640, scale=2)
    page.open(url)
    browser.set_viewport(PHONE_WIDTHS[0], 640, scale=2)
    browser.wait_for("the screen narrowed", f"innerWidth === {PHONE_WIDTHS[0]}", 10)
    what = f"narrowed after load from 480 to {PHONE_WIDTHS[0]} px, {text}, {kind}"
    settle(page)
    expect(page.js(f"{DRAWN_BOX}('#Form1', {str(older_zoom).lower()})[2] <= innerWidth + 0.5 "
                   "&& document.documentElement.scrollWidth <= document.documentElement.clientWidth"),
           f"{what}: the main window fitted again, whole")


def phones(engine, served):
    """The phones' widths at the default text size and with a larger text, in each kind of zoom
    the engine can have; each in a browser of its own."""
    for older_zoom in (False, True) if engine in OLDER_ZOOM else (False,):
        for larger in (False, True):
            browser = start_browser(engine, larger_text=larger, older_zoom=older_zoom, phone=True)
            page = Page(browser, REFERENCES)
            server = StaticServer(served)
            run_mode(browser, [server], lambda: phone_widths(
                page, server.url, older_zoom, "a larger text" if larger else "the default text size"))


# What the oldest browsers lack, and which the page must do without.
OLDER_LACKS = """[Element.prototype.checkVisibility, HTMLElement.prototype.showPopover, window.CloseWatcher,
    HTMLDialogElement.prototype.requestClose, navigator.keyboard, navigator.userAgentData].every(f => f === undefined)
    && !('zoom' in document.documentElement.style) && !CSS.supports('zoom', '1')"""


def older_copy(folder):
    """A copy of the page whose index.html runs older_browser.js before anything else; its worker
    keeps that index.html as its own."""
    copy = Path(tempfile.mkdtemp(prefix="zav-older-")) / "page"
    shutil.copytree(folder, copy)
    shutil.copy(Path(__file__).resolve().parent / "older_browser.js", copy / "older-browser.js")
    index = (copy / "index.html").read_text(encoding="utf-8")
    index = index.replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<script src="older-browser.js"></script>', 1)
    (copy / "index.html").write_text(index, encoding="utf-8")
    sw = (copy / "sw.js").read_text(encoding="utf-8")
    digest = hashlib.sha256(index.encode()).hexdigest()
    (copy / "sw.js").write_text(re.sub(r'\["\./", "[0-9a-f]+"\]', f'["./", "{digest}"]', sw), encoding="utf-8")
    return copy


def copy_without_worker(folder):
    """A copy of the page whose service worker keeps and serves nothing: the menu bar's table
    opens the page anew some thirty times, and the worker's part is the offline mode's."""
    copy = Path(tempfile.mkdtemp(prefix="zav-menubar-")) / "page"
    shutil.copytree(folder, copy)
    (copy / "sw.js").write_text("// Nothing kept: every request is the network's.\n", encoding="utf-8")
    return copy


def older(page, url):
    page.open(url)
    expect(page.js(OLDER_LACKS), "the page sees none of what the oldest browsers lack")
    one_core_fetched(page, "zav-no-simd.wasm")
    keyboard(page, url, None)
    touch(page, url, 320, 568, None)
    touch(page, url, 768, 1024, None)
    random_session(page, url, None)


# ---- The text's size -------------------------------------------------------------------------

# WCAG 1.4.12's text spacing, as a user's style sheet applies it.
TEXT_SPACING = """(() => { const style = document.createElement('style');
    style.textContent = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
        + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';
    document.head.append(style); return true; })()"""

# Where a window shown differs from the program's description of it: its client area's size and
# each control's place and size, in CSS pixels, against the description's pixels. A control with
# a caption may be larger only where the caption would not fit in the program's size (this
# machine's fonts are not the desktop's), and then just as large as the caption needs.
LAYOUT_DIFFERENCES = """(name => {
    const window = JSON.parse(document.getElementById('zav-windows').textContent).windows.find(w => w.name === name);
    const client = document.querySelector(`#${name} .client`).getBoundingClientRect();
    const found = [];
    const differs = (what, shown, described) => {
        if (described !== undefined && described !== 0 && shown !== described) found.push(`${what} ${shown} for ${described}`);
    };
    differs(`${name}'s client width`, client.width, window.width);
    differs(`${name}'s client height`, client.height, window.height);
    for (const control of window.controls) {
        const box = document.querySelector(`#${name} .client > [data-name="${control.name}"],`
                                           + ` #${name} .client > * > [data-name="${control.name}"]`);
        const positioned = box.parentElement.classList.contains('client') ? box : box.parentElement;
        const placed = positioned.getBoundingClientRect();
        differs(`${control.name}'s x`, placed.left - client.left, control.x);
        differs(`${control.name}'s y`, placed.top - client.top, control.y);
        const needs = (length, scroll, client) => {
            if (!control[length]) return control[length];
            const kept = positioned.style[length];
            positioned.style[length] = `${control[length]}px`;
            const more = positioned[scroll] > positioned[client];
            positioned.style[length] = kept;
            return more ? placed[length] : control[length];
        };
        differs(`${control.name}'s width`, placed.width, needs('width', 'scrollWidth', 'clientWidth'));
        differs(`${control.name}'s height`, placed.height, needs('height', 'scrollHeight', 'clientHeight'));
    }
    return found; })"""

# What is cut in the windows shown: each text whose content overflows its box, each control
# outside its client area, the page scrolling sideways.
CUT = """(() => {
    const found = [];
    const named = e => e.dataset.name || e.id || e.textContent.trim().slice(0, 30) || e.tagName;
    for (const box of document.querySelectorAll('.title-bar h1, .title-bar h2, [role=menuitem], .label,'
                                                + ' .client label, .client button, .status-bar')) {
        if (!box.getClientRects().length) continue;
        if (box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight) {
            found.push(`${named(box)} (${box.scrollWidth} x ${box.scrollHeight} in ${box.clientWidth} x ${box.clientHeight})`);
        }
    }
    for (const client of document.querySelectorAll('.client')) {
        if (!client.getClientRects().length) continue;
        const area = client.getBoundingClientRect();
        for (const control of client.children) {
            const r = control.getBoundingClientRect();
            if (r.width && (r.left < area.left - 0.5 || r.top < area.top - 0.5 || r.right > area.right + 0.5
                            || r.bottom > area.bottom + 0.5)) found.push(`${named(control)} outside its window`);
        }
    }
    if (document.documentElement.scrollWidth > innerWidth) found.push('the page scrolls sideways');
    return found; })()"""


def nothing_cut(page, what):
    """Every window and menu shown in turn, checked for anything cut."""
    browser = page.browser
    cut = page.js(CUT)
    for menu in ("Fichier1", "Rsoudre1", "RsoudreCarrmagique1", "Aide1"):
        page.js(f"document.getElementById('{menu}').click() ?? true")
        cut += page.js(CUT)
        browser.key("Escape")
        browser.key("Escape")
    for keys, dialog in (("fc", "Form3"), ("aa", "Form2")):
        browser.key(keys[0], ALT)
        browser.key(keys[1])
        if dialog == "Form2":
            browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
        cut += [f"{dialog}: {c}" for c in page.js(CUT)]
        browser.key("Enter")
        expect(not page.dialog_open(dialog), f"{what}: {dialog} closed by Enter on OK")
    expect(not cut, f"{what}: every caption, menu item, label and status text whole, nothing cut ({cut})")


def run_first_command(page, url):
    page.open(url)
    page.browser.key("s", ALT)
    page.browser.key("m")
    expect(page.done(), "a command run, the results and the status shown")


def text_size(page, url):
    browser = page.browser
    run_first_command(page, url)
    ids = page.js("[...document.querySelectorAll('[id]')].map(e => e.id)")
    twice = sorted({i for i in ids if ids.count(i) > 1})
    expect(not twice, f"no id twice in the document ({len(ids)} ids; twice: {twice})")
    # The document as the browser built it, checked against the HTML standard's rules.
    html = page.js("'<!DOCTYPE html>\\n' + document.documentElement.outerHTML")
    checked = subprocess.run(["node", str(Path(__file__).resolve().parent / "valid_html.js")], input=html, text=True,
                             capture_output=True, timeout=60)
    expect(checked.returncode == 0, f"the document valid HTML, as html-validate reads the standard "
                                    f"({(checked.stdout + checked.stderr).strip() or 'no error'})")
    differences = page.js(f"{LAYOUT_DIFFERENCES}('Form1')")
    for keys, dialog in (("fc", "Form3"), ("aa", "Form2")):
        browser.key(keys[0], ALT)
        browser.key(keys[1])
        differences += page.js(f"{LAYOUT_DIFFERENCES}('{dialog}')")
        browser.key("Enter")
    expect(not differences, f"at the default text size, every window and control at the program's size and place "
                            f"({differences})")
    page.js(TEXT_SPACING)
    nothing_cut(page, "with WCAG's text spacing")
    text_size_after_load(page, url)


# A larger text chosen once the page is open, as a user's style sheet gives it (as a default text
# size changed, or Firefox's text-only zoom, neither of which the page is told of); Chromium's
# own default text size can be changed while the page is open.
LARGER_TEXT_NOW = """(() => { const style = document.createElement('style');
    style.textContent = 'html { font-size: 200% !important; }'; document.head.append(style); return true; })()"""


def text_size_after_load(page, url):
    """On a narrow screen, the text made larger after load: every window fitted again, whole,
    nothing to scroll sideways."""
    browser = page.browser
    browser.set_viewport(360, 640)
    page.open(url)
    what = f"the text made larger after load, {page.js('innerWidth')} px wide"
    before = page.js("document.getElementById('Form1').getBoundingClientRect().width")
    if browser.engine == "chromium":  # its default text size changed, as its settings change it
        browser.send("Page.setFontSizes", fontSizes={"standard": 32})
    else:
        page.js(LARGER_TEXT_NOW)
    settle(page)
    expect(page.js("document.querySelector('#Form1 .client').offsetWidth") >= 2 * 373, f"{what}: the windows grown with it")
    expect(page.js("document.getElementById('Form1').getBoundingClientRect().right <= innerWidth + 0.5"
                   " && document.documentElement.scrollWidth <= document.documentElement.clientWidth")
           and page.within_screen("#Form1"),
           f"{what}: the main window fitted again, whole, nothing to scroll sideways (as drawn before: {before:.0f} px)")
    for keys, dialog in (("fc", "Form3"), ("aa", "Form2")):
        browser.key(keys[0], ALT)
        browser.key(keys[1])
        settle(page)
        expect(page.dialog_open(dialog) and page.within_screen(f"#{dialog}"), f"{what}: {dialog} whole on screen")
        browser.key("Enter")


def larger_text(page, url):
    run_first_command(page, url)
    width = page.js("document.querySelector('#Form1 .client').getBoundingClientRect().width")
    expect(width >= 2 * 373, f"with a larger text, the main window grown with it ({width:.0f} CSS pixels wide)")
    nothing_cut(page, "with a larger text")
    page.js(TEXT_SPACING)
    nothing_cut(page, "with a larger text and WCAG's text spacing")


def run_every_command(page, what):
    for menu_key, item_key, item, reference in COMMANDS:
        page.browser.key(menu_key, ALT)
        page.browser.key(item_key)
        page.compare(f"{what}: {item}", page.results(), reference)


def worker_active(browser):
    browser.wait_for("the service worker active",
                     "navigator.serviceWorker.ready.then(r => r.active.state === 'activated')", 60)


def kept_files(browser):
    return browser.evaluate("caches.keys().then(names => names.filter(n => n.startsWith('zav ')))")


def registration(browser, scope):
    """The ZAV worker's registration as a page outside its scope sees it."""
    return browser.evaluate(f"navigator.serviceWorker.getRegistration({scope!r}).then(r => r && "
                            "[r.installing?.state ?? null, r.waiting?.state ?? null, r.active?.state ?? null])")


def offline(page, folder):
    """ZAV served from a folder of a site (its scope), the site's root page outside it."""
    browser = page.browser
    site = Path(tempfile.mkdtemp(prefix="zav-site-"))
    served = site / "zav"
    try:
        shutil.copytree(folder, served)
        (site / "index.html").write_text("<!DOCTYPE html><title>Site</title><link rel=icon href='data:,'>"
                                          "<p id=site>le site</p>")
        shutil.copy(served / "zav-32.png", site / "favicon.ico")  # what browsers ask a site for
        (served / "other.html").write_text("<!DOCTYPE html><title>Autre</title><link rel=icon href='data:,'>"
                                            "<p id=other>autre page</p>")
        # Without a worker too, the page asks for its code by addresses that name the version.
        index = (served / "index.html").read_text(encoding="utf-8")
        for name in ("zav.js", "zav.wasm", "zav-page.js", "zav-page.css"):
            digest = hashlib.sha256((served / name).read_bytes()).hexdigest()[:16]
            expect(f'"{name}?v={digest}"' in index, f"index.html asks for {name} by its version ({digest})")
        server = StaticServer(site)
        url = server.url + "zav/"
        page.open(url)
        worker_active(browser)
        # Every other page of the site, and every link of the footer, is the network's.
        # (The source package and SHA256SUMS are downloads, which no page shows.)
        for link in ("LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "other.html"):
            browser.navigate(url + link)
            shown = wait_until(f"{link} shown", 20, lambda: browser.evaluate(
                f"location.href === {url + link!r} && document.readyState === 'complete' && document.body"
                " ? document.body.textContent.trim().slice(0, 20) : null"))
            expected = "autre page" if link == "other.html" else (served / link).read_text(encoding="utf-8").strip()[:20]
            expect(not browser.evaluate("document.getElementById('desktop') !== null") and shown == expected,
                   f"with the worker running, {link} opens the file itself ({shown!r})")
        server.close()
        page.open(url)
        expect(page.js("navigator.serviceWorker.controller !== null"), "offline, the page opens from what it kept")
        # What the page does not keep is the network's alone: offline, asking for it fails as
        # the network fails, and the worker has no part in it.
        errors_before = len(browser.console_errors())
        expect(browser.evaluate("fetch('SHA256SUMS').then(() => false, () => true)"),
               "offline, what the page does not keep cannot be had")
        by_worker = [e for e in browser.console_errors()[errors_before:] if "serviceworker" in e.lower()]
        expect(not by_worker, f"the worker leaves what it does not keep to the network ({by_worker})")
        browser.clear_errors()  # the failed fetch, which was the point
        run_every_command(page, "offline")
        page.open(url + "index.html")
        expect(page.js("navigator.serviceWorker.controller !== null && document.querySelector('.window') !== null"),
               "offline, the page's index.html opens it too, from what it kept")

        # A version whose file does not match its digest (a damaged copy, a host that rewrites
        # files) is never kept: the version before stays.
        before = kept_files(browser)
        sw = (served / "sw.js").read_text(encoding="utf-8")
        (served / "sw.js").write_text(re.sub(r'const VERSION = "[^"]*"', 'const VERSION = "damaged"', sw), encoding="utf-8")
        (served / "zav-256.png").write_bytes((served / "zav-256.png").read_bytes() + b"\0")
        server = StaticServer(site, port=int(server.url.rsplit(":", 1)[1].strip("/")))
        browser.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update().then(() => true, () => true))")
        wait_until("the damaged version given up", 30, lambda: browser.evaluate(
            "navigator.serviceWorker.getRegistration().then(r => r.installing === null)") or None)
        expect(kept_files(browser) == before and page.js("navigator.serviceWorker.getRegistration()"
                                                         ".then(r => r.waiting === null)"),
               f"a file that does not match its digest: nothing of that version kept ({kept_files(browser)})")

        # A new version on the server: this visit still gets the old one whole, the next the new.
        (served / "zav-256.png").write_bytes((served / "zav-256.png").read_bytes()[:-1])
        index = (served / "index.html").read_text(encoding="utf-8").replace(
            "<main id=\"desktop\">", "<main id=\"desktop\" data-version=\"new\">")
        (served / "index.html").write_text(index, encoding="utf-8")
        digest = hashlib.sha256(index.encode()).hexdigest()
        sw = re.sub(r'\["\./", "[0-9a-f]+"\]', f'["./", "{digest}"]', sw)
        (served / "sw.js").write_text(re.sub(r'const VERSION = "[^"]*"', 'const VERSION = "new"', sw), encoding="utf-8")
        # Dated later than the damaged version, as a deploy a moment later would be: the server
        # answers a browser's "changed since?" by whole seconds, and would say "not modified".
        later = (served / "sw.js").stat().st_mtime + 2
        for name in ("sw.js", "index.html", "zav-256.png"):
            os.utime(served / name, (later, later))
        page.open(url)
        browser.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => true)")
        browser.wait_for("the new version's worker installed, waiting",
                         "navigator.serviceWorker.getRegistration().then(r => r.waiting !== null)", 60)
        expect(page.js("document.getElementById('desktop').dataset.version === undefined"),
               "while the old version's page is open, it stays the old version")
        # The new worker takes over once no page of the old one is open: seen from the site's
        # own page, outside ZAV's scope.
        browser.replace_tab(server.url)
        browser.wait_for("the site's page", "document.getElementById('site') !== null")
        try:
            wait_until("the new version's worker active", 30,
                       lambda: registration(browser, url) == [None, None, "activated"] or None, interval=0.2)
        except PageError as error:
            raise PageError(f"{error} (installing, waiting, active: {registration(browser, url)})") from None
        page.open(url)
        expect(page.js("document.getElementById('desktop').dataset.version === 'new'"),
               "at the next visit, the new version is served")
        names = kept_files(browser)
        expect(len(names) == 1 and names[0] == f"zav {url} new",
               f"the new version alone is kept, in the cache of this copy of ZAV ({names})")
        new_version_offered(page, site, server.url)
        server.close()
    finally:
        shutil.rmtree(site, ignore_errors=True)


def deploy(served, version):
    """A new version of the page in SERVED, as the build would make it: index.html (marked with
    VERSION) and zav-page.js changed, each asked for and kept by its digest, dated later than the
    version before. Returns zav-page.js's new address."""
    # Later, by the whole seconds a server's "changed since?" is answered by, than the version
    # before, even where that was dated ahead of now.
    later = max([time.time()] + [path.stat().st_mtime for path in served.iterdir()]) + 2
    script = (served / "zav-page.js").read_bytes() + f"// {version}\n".encode()
    (served / "zav-page.js").write_bytes(script)
    digest = hashlib.sha256(script).hexdigest()
    address = f"zav-page.js?v={digest[:16]}"
    index = (served / "index.html").read_text(encoding="utf-8")
    index = re.sub(r'zav-page\.js\?v=[0-9a-f]+', address, index)
    index = re.sub(r'<main id="desktop"[^>]*>', f'<main id="desktop" data-version="{version}">', index)
    (served / "index.html").write_text(index, encoding="utf-8")
    sw = (served / "sw.js").read_text(encoding="utf-8")
    sw = re.sub(r'\["\./", "[0-9a-f]+"\]', f'["./", "{hashlib.sha256(index.encode()).hexdigest()}"]', sw)
    sw = re.sub(r'\["zav-page\.js\?v=[0-9a-f]+", "[0-9a-f]+"\]', f'["{address}", "{digest}"]', sw)
    (served / "sw.js").write_text(re.sub(r'const VERSION = "[^"]*"', f'const VERSION = "{version}"', sw),
                                  encoding="utf-8")
    for name in ("sw.js", "index.html", "zav-page.js"):
        os.utime(served / name, (later, later))
    return address


# Two pages of ZAV open at once, in frames of one page of the site (outside ZAV's scope), which
# stays open throughout: each frame is a page of the worker's, as a tab is.
TWO_PAGES = "<!DOCTYPE html><title>Deux</title><link rel=icon href='data:,'>" \
    "<iframe id=first src='zav/' width=600 height=700></iframe><iframe id=second src='zav/' width=600 height=700></iframe>"


def in_frame(frame, expression):
    return f"(document => {expression})(document.getElementById({frame!r}).contentDocument)"


def new_version_offered(page, site, site_url):
    """A version deployed while ZAV is open: the open page offers it, in French, once the page is
    opened again online; choosing it loads it whole while another page of the old version goes on
    working; and « Rouvrir ZAV » loads the newest."""
    browser = page.browser
    served = site / "zav"
    (site / "two.html").write_text(TWO_PAGES, encoding="utf-8")
    browser.navigate(site_url + "two.html")
    ready = lambda frame: in_frame(frame, "document?.documentElement?.dataset.ready !== undefined"
                                          " && document.getElementById('desktop').dataset.version === 'new'")
    browser.wait_for("both pages of ZAV ready, the version before", f"{ready('first')} && {ready('second')}")
    offer = lambda frame: in_frame(frame, "document.getElementById('new-version')?.textContent ?? null")
    expect(browser.evaluate(f"{offer('first')} === null"), "no new version offered while there is none")
    address = deploy(served, "3")
    # Opened again online (the page reloaded): the worker finds the new version and makes it ready.
    browser.evaluate("document.getElementById('first').contentWindow.location.reload() ?? true")
    said = browser.wait_for("the new version offered", offer("first"), 60)
    expect(said == "Une nouvelle version de ZAV est prête — Recharger"
           and browser.evaluate(in_frame("first", "document.getElementById('desktop').dataset.version === 'new'")),
           f"the open page says a new version is ready, and stays the version it is ({said!r})")
    browser.evaluate(in_frame("first", "document.querySelector('#new-version button').click() ?? true"))
    browser.wait_for("the new version loaded", in_frame(
        "first", "document?.documentElement?.dataset.ready !== undefined && document.getElementById('desktop')?"
                 ".dataset.version === '3'"), 60)
    scripts = browser.evaluate(in_frame("first", "[...document.scripts].map(s => s.getAttribute('src'))"
                                                 ".filter(Boolean).join(' ')"))
    loaded = browser.evaluate(in_frame("first", "document.defaultView.performance.getEntriesByType('resource')"
                                                ".map(e => e.name).filter(n => n.includes('zav-page.js')).join(' ')"))
    expect(address in scripts.split() and loaded.endswith(address) and loaded.count("zav-page.js") == 1,
           f"chosen, the new version is loaded whole: its own zav-page.js ({loaded})")
    # The other page, of the old version, goes on working, and is offered the new one too.
    browser.evaluate(in_frame("second", "document.getElementById('Mthode11').click() ?? true"))
    page.compare("the old version's other page, after the new one took over",
                 browser.evaluate(in_frame("second", "document.getElementById('Form1-Memo1').value")),
                 "send-more-max.txt")
    expect(browser.wait_for("the other page offered the new version", offer("second")),
           "the old version's other page is offered the new one")
    # Closed by Quitter, a page opens again as the newest version the site has.
    deploy(served, "4")
    browser.evaluate(in_frame("first", "document.getElementById('Quitter1').click() ?? true"))
    browser.evaluate(in_frame("first", "[...document.querySelectorAll('button')].find(b => b.textContent"
                                       " === 'Rouvrir ZAV').click() ?? true"))
    try:
        browser.wait_for("the newest version opened again", in_frame(
            "first", "document?.documentElement?.dataset.ready !== undefined && document.getElementById('desktop')?"
                     ".dataset.version === '4'"), 60)
        ok("« Rouvrir ZAV » opens the newest version")
    except PageError as error:
        shown = browser.evaluate(in_frame("first", "document.getElementById('desktop')?.dataset.version ?? null"))
        fail(f"{error} (version shown: {shown}; installing, waiting, active: {registration(browser, site_url + 'zav/')}; kept: {kept_files(browser)})")


# An index.html changed by a host or a proxy on its way (a script of its own put in): it is not
# this version's, so the worker cannot keep the page.
ALTERED_INDEX = ("</body>", "<script>/* ajouté en route */</script>\n</body>")


def not_kept_offline(page, folder):
    """A page the worker cannot keep for use offline works online all the same and says so, once,
    in its footer."""
    browser = page.browser
    served = Path(tempfile.mkdtemp(prefix="zav-not-kept-")) / "zav"
    try:
        shutil.copytree(folder, served)
        index = (served / "index.html").read_text(encoding="utf-8")
        (served / "index.html").write_text(index.replace(*ALTERED_INDEX), encoding="utf-8")
        server = StaticServer(served.parent)
        try:
            page.open(server.url + "zav/")
            said = browser.wait_for("the footer's note", "document.querySelector('footer #not-kept')?.textContent", 60)
            expect("ne pourra pas s’ouvrir sans le réseau" in said and page.js(
                "document.querySelectorAll('#not-kept').length === 1 && navigator.serviceWorker.controller === null"),
                f"a page the worker cannot keep says so once, in its footer ({said!r})")
            run_every_command(page, "a page not kept for use offline")
            expect(page.js("document.querySelectorAll('#not-kept').length === 1"
                           " && document.querySelectorAll('[role=alert]').length === 0"), "and said it only once")
        finally:
            server.close()
    finally:
        shutil.rmtree(served.parent, ignore_errors=True)


def one_core_fetched(page, name):
    """Of the two builds of the core, the page asked for NAME alone (WebKit lists its preload and
    the fetch that uses it as two requests of it)."""
    fetched = page.js("performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop())"
                      ".filter(n => n.endsWith('.wasm')).join(' ')")
    expect(set(fetched.split()) == {name}, f"the page fetched one build of the core, {name} ({fetched})")


# ---- A failure after the start ---------------------------------------------------------------

# Appended to zav.js: the core made as ever, but choosing a menu item throws, as a broken
# invariant or an aborted call into zav.wasm would.
FAILING_CHOICE = """
createZavCore = (make => options => make(options).then(core => Object.assign(core, {
    _zav_choose() { throw new Error("le choix a échoué"); } })))(createZavCore);
"""
STOPPED = "ZAV s’est arrêté sur une erreur : le choix a échoué"


# Another script of the page, as a reading or dictation extension injects one: it throws at
# once, later and on every key, and leaves rejections unhandled; so does an inline one.
FOREIGN_SCRIPT = """const failing = what => { (window.zavForeign ??= []).push(what); return new Error(what); };
document.addEventListener("keydown", () => { throw failing("extension au clavier"); });
setTimeout(() => { throw failing("extension plus tard"); });
Promise.reject(failing("extension rejetée"));
throw failing("extension au chargement");
"""
FOREIGN_INLINE = "<script>setTimeout(() => Promise.reject(failing('script en ligne rejeté')));" \
                 " setTimeout(() => { throw failing('script en ligne'); });</script>"
FOREIGN_FAILURES = {"extension au clavier", "extension plus tard", "extension rejetée", "extension au chargement",
                    "script en ligne rejeté", "script en ligne"}


def foreign_errors(page):
    """The page with another script that fails: ZAV works on, and every command is exact."""
    browser = page.browser
    served = copy_without_worker(page.folder)
    try:
        (served / "extension.js").write_text(FOREIGN_SCRIPT, encoding="utf-8")
        index = (served / "index.html").read_text(encoding="utf-8")
        (served / "index.html").write_text(index.replace(
            '<meta charset="utf-8">', '<meta charset="utf-8">\n<script src="extension.js"></script>' + FOREIGN_INLINE, 1),
            encoding="utf-8")
        server = StaticServer(served)
        try:
            page.open(server.url)
            run_every_command(page, "with another script failing")
            thrown = set(page.js("window.zavForeign ?? []"))
            expect(thrown == FOREIGN_FAILURES, f"the other scripts did throw and reject ({sorted(thrown)})")
            expect(page.js("document.querySelector('[role=alert]') === null && document.getElementById('Form1') !== null"),
                   "their errors and rejections do not stop ZAV: no failure note, the windows there")
        finally:
            server.close()
    finally:
        shutil.rmtree(served.parent, ignore_errors=True)
    browser.clear_errors()  # the other scripts' errors were the point


def failure(page, folder):
    browser = page.browser
    page.folder = folder
    foreign_errors(page)
    served = Path(tempfile.mkdtemp(prefix="zav-failing-"))
    try:
        shutil.copytree(folder, served, dirs_exist_ok=True)
        (served / "sw.js").unlink()
        with open(served / "zav.js", "a", encoding="utf-8") as script:
            script.write(FAILING_CHOICE)
        server = StaticServer(served)
        try:
            page.open(server.url)
            browser.key("s", ALT)
            browser.key("m")
            said = browser.wait_for("the failure said", "document.querySelector('[role=alert]')?.textContent", 10)
            expect(said.startswith(STOPPED) and page.js("document.querySelector('.window') === null"),
                   f"a failure after the start: the windows gone, the page says {said!r}")
            # Later failures, thrown or rejected, add nothing to what was said.
            page.js("(() => { setTimeout(() => { throw new Error('encore'); }); Promise.reject(new Error('encore'));"
                    " return true; })()")
            time.sleep(0.5)
            alerts = page.js("[...document.querySelectorAll('[role=alert]')].map(e => e.textContent).join('|')")
            expect(alerts == said, f"said once, whatever fails after it ({alerts!r})")
            page.js("""(() => { window.zavAfter = []; document.addEventListener('keydown', e => {
                if (e.key !== 'Alt') zavAfter.push(e.key + ':' + e.defaultPrevented); }); return true; })()""")
            for key, modifiers in (("F10", 0), ("s", ALT), ("ArrowDown", 0)):
                browser.key(key, modifiers)
            browser.modifier_alone("Alt")
            after = page.js("zavAfter.join(' ')")
            expect(after and ":true" not in after, f"then the page takes no key ({after})")
        finally:
            server.close()
    finally:
        shutil.rmtree(served, ignore_errors=True)
    browser.clear_errors()  # the failures were the point


# ---- A random session ------------------------------------------------------------------------

SESSION_STEPS = 400
SEED = 20261217


def random_session(page, url, _):
    """Keys, chords and taps at random from a fixed seed; after each step, the results are one
    command's whole text (or none yet) and nothing was thrown; then keys alone bring the main
    window back and every command is exact."""
    browser = page.browser
    page.open(url)
    chooser = random.Random(SEED)
    references = {name: page.reference(name) for name in
                  {c[3] for c in COMMANDS} | {LETTERS_MAY_REPEAT}}
    keys = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "Enter", "Space", "Escape", "Tab",
            "F10", "a", "c", "f", "m", "o", "q", "r", "s", "u", "x", '"']
    targets = ["#Fichier1", "#Rsoudre1", "#RsoudreCarrmagique1", "#Aide1", "#Contraintes1", "#Mthode11", "#Mthode21",
               "#Mthode31", "#Rsoudreleproblme1", "#RsolutionavecuneoptimisationMAX1", "#Uneseullesoultion1",
               "#Aproposde1", "#Form3-CheckBox1", "#Form3-Button1", "#Form2-Button1", "#Form3 .close", "#Form1-Memo1"]
    done = True
    for step in range(SESSION_STEPS):
        roll = chooser.random()
        if roll < 0.55:
            what = chooser.choice(keys)
            browser.key(what, SHIFT if what == "Tab" and chooser.random() < 0.3 else 0)
        elif roll < 0.75:
            what = "Alt+" + chooser.choice(["f", "s", "c", "a", "o", "x", '"'])
            browser.key(what[-1], ALT)
        elif roll < 0.85:
            what = "Alt alone"
            browser.modifier_alone("Alt")
        else:
            what = chooser.choice(targets)
            if page.js(f"(() => {{ const e = document.querySelector({what!r}); return e !== null && e.getClientRects().length > 0; }})()"):
                browser.tap(*page.centre(what))
            else:
                what += " (hidden)"
        state = page.js("document.getElementById('Form1') === null ? null : document.getElementById('Form1-Memo1').value")
        if state is None:  # Quitter: the page is closed, as a user would see; open it again
            page.open(url)
            continue
        if state and state not in references.values():
            fail(f"step {step} ({what}): the results are no command's whole text ({len(state)} characters)")
            done = False
            break
        errors = browser.console_errors()
        if errors:
            fail(f"step {step} ({what}): the page threw: {errors[0]}")
            done = False
            break
    if done:
        ok(f"{SESSION_STEPS} random steps from seed {SEED}: the results always one command's whole text, nothing thrown")
    # Keys alone bring the main window back: Escape leaves a menu or the About box, and the
    # constraints dialog closes by Tab to OK and Enter.
    for _ in range(6):
        if page.js("document.getElementById('Form3').open"):
            tab_to(page, "Button1")
            browser.key("Enter")
        else:
            browser.key("Escape")
    expect(not page.js("[...document.querySelectorAll('dialog')].some(d => d.open)") and page.expanded() == "",
           "keys alone bring the main window back")
    if not all(page.offered(s) for s in STRATEGIES):
        browser.key("f", ALT)
        browser.key("c")
        if not page.checked():
            tab_to(page, "CheckBox1")
            browser.key("Space")
        tab_to(page, "Button1")
        browser.key("Enter")
    run_every_command(page, "after the random session")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("engine", choices=["chromium", "firefox", "webkit"])
    parser.add_argument("mode", choices=["keyboard", "menubar", "phone", "tablet", "offline", "random", "failure",
                                         "older", "text-size"])
    parser.add_argument("page", type=Path)
    parser.add_argument("references", type=Path)
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args()
    try:
        browser = start_browser(arguments.engine)
    except PageError as error:
        fail(str(error))
        verdict(f"{arguments.engine} {arguments.mode}")
    page = Page(browser, arguments.references)
    global REFERENCES
    REFERENCES = arguments.references
    served = (older_copy(arguments.page) if arguments.mode == "older"
              else copy_without_worker(arguments.page) if arguments.mode == "menubar" else arguments.page)
    servers = [] if arguments.mode in ("offline", "failure") else [StaticServer(served)]
    modes = {
        "offline": lambda: (offline(page, arguments.page), not_kept_offline(page, arguments.page)),
        "failure": lambda: failure(page, arguments.page),
        "keyboard": lambda: (keyboard(page, servers[0].url, arguments.screenshots),
                             one_core_fetched(page, "zav.wasm")),
        "menubar": lambda: menubar(page, servers[0].url),
        "phone": lambda: touch(page, servers[0].url, 360, 640, arguments.screenshots),
        "tablet": lambda: touch(page, servers[0].url, 768, 1024, arguments.screenshots),
        "random": lambda: random_session(page, servers[0].url, None),
        "older": lambda: older(page, servers[0].url),
        "text-size": lambda: text_size(page, servers[0].url),
    }
    try:
        run_mode(browser, servers, modes[arguments.mode])
        if arguments.mode == "phone":
            phones(arguments.engine, served)
        if arguments.mode == "text-size":
            browser = start_browser(arguments.engine, larger_text=True)
            page = Page(browser, arguments.references)
            servers = [StaticServer(served)]
            run_mode(browser, servers, lambda: larger_text(page, servers[0].url))
    finally:
        if served != arguments.page:
            shutil.rmtree(served.parent, ignore_errors=True)
    verdict(f"{arguments.engine} {arguments.mode}")

if __name__ == "__main__":
    main()
