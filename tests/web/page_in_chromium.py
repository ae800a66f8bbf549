"""ZAV's web page in headless Chromium, used as the people it is for use it.

    python3 page_in_chromium.py MODE PAGE_FOLDER REFERENCE_FOLDER [--axe AXE_JS] [--screenshots FOLDER]

MODE is one of:
keyboard      keys only from load to end: the menu bar entered by Alt alone, F10 and Alt + letter,
              moved about by arrows and letters; every command of both menus, each result copied
              with Ctrl+A and Ctrl+C and compared byte for byte with the desktop's reference text;
              typing and pasting into the results change nothing; the constraints dialog there and
              back (the focus kept inside, Escape doing nothing, OK by Enter) and "Résoudre le
              problème"; the About box closed by Enter, by Escape and by its access key; the focus
              back where it was after each dialog; the browser's own keys left to it; "Quitter".
azerty        a French AZERTY keyboard's key events: "a" on KeyQ, "m" on Semicolon.
mac-keyboard  a Mac's platform and user agent: Option + letter as a US Mac sends it ("ß" on KeyS),
              Cmd+A and Cmd+C; Option alone then letters, the way in on a French Mac.
phone         a 360 x 640 touch screen; tablet: 768 x 1024, then turned. The whole window on screen
              with no sideways scrolling, every menu, item, check box and button by taps.
screen-reader Chromium's accessibility tree, with no switch pressed: the menu bar, its menus and
              items (expanded, disabled), the results' whole text, read-only, the status line as a
              live region, both dialogs modal and named by their caption, their check boxes and
              buttons; a menu item chosen by a screen reader's click.
axe           axe-core (pinned, from npm) finds no WCAG 2.2 A or AA violation, in every state.
offline       after one visit, the server stopped: the page opens and every command runs; a new
              version is served whole at the next visit, never mixed with the old one.
without-wasm  the page without zav.wasm says in French that it could not open.

Every mode fails on an error in the browser's console. Each failure is a FAIL: line; the exit
status is 1 if any.
"""
import argparse
import shutil
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chromium_page import ALT, CONTROL, META, SHIFT, Browser, PageError, StaticServer, wait_until  # noqa: E402

MAIN = "ZAV Aplication"
CONSTRAINTS = "Contraintes du problème S..+M..=M.."
ABOUT = "A propos de ZAV"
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


class Page:
    """The page in one browser, with what the tests read of it."""

    def __init__(self, browser, references):
        self.browser = browser
        self.references = references

    def open(self, url):
        self.browser.navigate(url)
        self.browser.wait_for("the page ready", f"location.href === {url!r} && "
                              "document.documentElement?.dataset.ready !== undefined")

    def js(self, expression):
        return self.browser.evaluate(expression)

    def focused(self):
        return self.js("document.activeElement?.id || document.activeElement?.tagName")

    def results(self):
        return self.js("document.getElementById('Memo1').value")

    def status(self):
        return self.js("document.getElementById('StatusBar1').textContent")

    def expanded(self):
        return self.js("[...document.querySelectorAll('#MainMenu1 > li > [aria-expanded=true]')].map(e => e.id).join()")

    def offered(self, item):
        return self.js(f"document.getElementById('{item}').getAttribute('aria-disabled') === 'false'")

    def dialog_open(self, name):
        return self.js(f"document.getElementById('{name}').open")

    def checked(self):
        return self.js("document.getElementById('CheckBox1').checked")

    def reference(self, name):
        return (self.references / name).read_text(encoding="utf-8")

    def compare(self, what, text, reference):
        expected = self.reference(reference)
        if text == expected:
            ok(f"{what} gives {reference} exactly")
            return
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        fail(f"{what}: the results differ from {reference} at character {at} (page {text[at:at + 40]!r}, "
             f"reference {expected[at:at + 40]!r}; {len(text)} characters against {len(expected)})")

    def centre(self, selector):
        box = self.js(f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
                      " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        return box

    def within_screen(self, selector):
        return self.js(f"""(() => {{
            const r = document.querySelector({selector!r}).getBoundingClientRect();
            return r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5
                && document.documentElement.scrollWidth <= innerWidth; }})()""")

    def copy_results(self, modifier=CONTROL, select_key=("a", None), copy_key=("c", None)):
        """Selects all of the results and copies them with the keyboard; the clipboard is
        emptied first, so a copy that did not happen cannot pass for one."""
        self.browser.clear_clipboard()
        self.browser.key(select_key[0], modifier, code=select_key[1])
        self.browser.key(copy_key[0], modifier, code=copy_key[1])
        return self.browser.clipboard_text().replace("\r\n", "\n")


# ---- Modes -------------------------------------------------------------------------------------

def run_command_by_keys(page, menu_key, item_key, item, reference, how):
    browser = page.browser
    before = page.js("document.getElementById('Memo1').value.length")
    if how == "alt":
        browser.key(menu_key, ALT)
    else:  # Alt alone, then the letters alone
        browser.modifier_alone("Alt")
        browser.key(menu_key)
    expect(page.expanded() != "", f"{item}: its menu opens ({how})")
    browser.key(item_key)
    expect(page.expanded() == "" and page.focused() == "Memo1" and page.status() == DONE,
           f"{item}: the menu closes, the results have the focus, the status reads {DONE!r}")
    expect(page.js("(() => { const m = document.getElementById('Memo1'); return m.selectionStart === m.value.length"
                   " && m.scrollTop + m.clientHeight >= m.scrollHeight - 2; })()"),
           f"{item}: the caret and the view at the end of the results")
    page.compare(f"{item} by keys, copied", page.copy_results(), reference)
    return before


def keyboard(page, url, screenshots):
    browser = page.browser
    browser.allow_clipboard(url)
    page.open(url)
    expect(page.focused() == "BODY", "nothing has the focus at load")
    expect(page.js("document.getElementById('Memo1').hidden") and page.status() == "",
           "the results hidden and the status empty at start")

    # The menu bar by Tab, as any control of a page, by Alt alone, by F10, by arrows and letters:
    # each step's keys, then where the focus is and which menu is open; no command runs.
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
            (["F10"], "BODY", "", "F10 again leaves it")):
        for key in keys:
            if key == "Alt":
                browser.modifier_alone("Alt")
            else:
                browser.key(key)
        expect(page.focused() == focus and page.expanded() == menu and page.js("document.getElementById('Memo1').hidden"),
               what)

    for number, (menu_key, item_key, item, reference) in enumerate(COMMANDS):
        run_command_by_keys(page, menu_key, item_key, item, reference, "alt" if number % 2 == 0 else "letters")
        if number == 0 and screenshots:
            browser.screenshot(screenshots / "web-main-window.png")

    # The results can be read and copied, never changed.
    text = page.results()
    browser.type_text("xyz")
    browser.key("Backspace")
    browser.key("Enter")
    browser.evaluate("navigator.clipboard.writeText('collé')")
    browser.key("v", CONTROL)
    expect(page.results() == text and page.focused() == "Memo1", "typing and pasting into the results change nothing")

    # The browser's own keys stay the browser's.
    page.js("""window.zavSeen = []; window.addEventListener('keydown', e => {
        if (!['Alt', 'Control', 'Shift', 'Meta'].includes(e.key)) zavSeen.push(e.key + ':' + e.defaultPrevented); });""")
    for key, modifiers in (("F5", 0), ("r", CONTROL), ("l", CONTROL), ("=", CONTROL), ("d", ALT), ("t", CONTROL)):
        browser.key(key, modifiers)
    seen = page.js("zavSeen.join(' ')")
    expect(seen.count(":false") == 6, f"F5, Ctrl+R, Ctrl+L, Ctrl+=, Alt+D and Ctrl+T left to the browser ({seen})")

    # The constraints dialog there and back.
    browser.key("f", ALT)
    browser.key("c")
    expect(page.dialog_open("Form3") and page.focused() == "Button1", "Fichier -> Contraintes opens the dialog on OK")
    if screenshots:
        browser.screenshot(screenshots / "web-constraints-dialog.png")
    browser.key("Escape")
    expect(page.dialog_open("Form3"), "Escape does nothing in the constraints dialog")
    browser.key("Tab")
    expect(page.focused() == "CheckBox1", "Tab moves to the check box")
    browser.key("Tab")
    expect(page.focused() == "Button1", "Tab goes round inside the dialog")
    browser.key("Tab", SHIFT)
    browser.key("Space")
    expect(not page.checked() and page.offered("Mthode11"), "Space unchecks the box, which applies nothing yet")
    browser.key("Enter")
    expect(page.dialog_open("Form3"), "Enter on the check box does not press OK")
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

    # The About box: Enter, Escape and its access key close it.
    for closing in (("Enter", 0), ("Escape", 0), ("o", ALT)):
        browser.key("a", ALT)
        browser.key("a")
        expect(page.dialog_open("Form2") and page.focused() == "Button1", f"Aide -> A propos opens the About box on OK")
        if screenshots and closing[0] == "Enter":
            page.browser.wait_for("the title picture", "document.querySelector('#Image1 img').complete")
            browser.screenshot(screenshots / "web-about-box.png")
        browser.key(*closing)
        expect(not page.dialog_open("Form2") and page.focused() == "Memo1",
               f"{'+'.join(map(str, closing))} closes the About box, the focus back on the results")

    browser.key("f", ALT)
    browser.key("q")
    expect(page.js("!document.getElementById('Form1') && document.querySelector('.closed-note') !== null"),
           "Fichier -> Quitter closes the main window")


def azerty(page, url, _):
    browser = page.browser
    browser.allow_clipboard(url)
    page.open(url)
    browser.key("q", ALT, code="KeyA")
    expect(page.expanded() == "", "Alt + the key that types q on AZERTY opens nothing")
    browser.key("a", ALT, code="KeyQ")
    expect(page.expanded() == "Aide1", "Alt + the key that types a on AZERTY opens Aide")
    browser.key("Escape")
    browser.key("Escape")
    browser.key("s", ALT)
    browser.key("m", code="Semicolon")
    expect(page.status() == DONE, "Send+More=Money, then m on the AZERTY key of m, runs MAX")
    page.compare("MAX on AZERTY, copied", page.copy_results(select_key=("a", "KeyQ")), "send-more-max.txt")
    browser.modifier_alone("Alt")
    browser.key("c")
    browser.key("u")
    page.compare("Alt alone, c, u on AZERTY", page.results(), "magic-first.txt")


def mac_keyboard(page, url, _):
    browser = page.browser
    browser.emulate_mac()
    browser.allow_clipboard(url)
    page.open(url)
    expect(page.js("navigator.platform") == "MacIntel", "the page sees a Mac")
    browser.key("ß", ALT, code="KeyS")
    expect(page.expanded() == "Rsoudre1", "Option+S (ß on a US Mac) opens Send+More=Money")
    browser.key("m")
    page.compare("Option+S, m, then Cmd+A and Cmd+C", page.copy_results(modifier=META), "send-more-max.txt")
    browser.key("ç", ALT, code="KeyC")
    browser.key("o")
    page.compare("Option+C (ç), o", page.results(), "magic-moy.txt")
    # A French Mac: Option alone, then the letters its keys type.
    browser.modifier_alone("Alt")
    browser.key("a", code="KeyQ")
    expect(page.expanded() == "Aide1", "Option alone, then a (KeyQ on a French Mac) opens Aide")
    browser.key("a", code="KeyQ")
    expect(page.dialog_open("Form2"), "then a opens the About box")
    browser.key("Enter")
    expect(not page.dialog_open("Form2"), "Enter closes it")


def touch(page, url, width, height, screenshots):
    browser = page.browser
    browser.emulate_screen(width, height, touch=True, scale=2)
    page.open(url)
    size = f"{width} x {height}"
    expect(page.within_screen("#Form1"), f"{size}: the whole main window on screen, no sideways scrolling")
    font = page.js("parseFloat(getComputedStyle(document.getElementById('StatusBar1')).fontSize)"
                   " * (parseFloat(document.getElementById('Form1').style.zoom) || 1)")
    expect(font >= 9.5, f"{size}: the windows' text at least 9.5 CSS pixels high ({font:.1f})")

    def tap(selector):
        browser.tap(*page.centre(selector))

    tap("#RsoudreCarrmagique1")
    expect(page.expanded() == "RsoudreCarrmagique1", f"{size}: a tap opens Carré magique")
    tap("#RsolutionavecuneoptimisationMAX1")
    page.compare(f"{size}: Carré magique -> MAX by taps", page.results(), "magic-moy.txt")
    if screenshots:
        browser.screenshot(screenshots / f"web-{width}x{height}.png")

    tap("#Fichier1")
    tap("#Contraintes1")
    expect(page.dialog_open("Form3") and page.within_screen("#Form3"), f"{size}: Contraintes by taps, the dialog whole on screen")
    tap("#CheckBox1")
    tap("#Form3 #Button1")
    expect(not page.dialog_open("Form3") and page.offered("Rsoudreleproblme1"), f"{size}: the box and OK by taps apply")
    tap("#Rsoudre1")
    tap("#Rsoudreleproblme1")
    page.compare(f"{size}: Résoudre le problème by taps", page.results(), LETTERS_MAY_REPEAT)
    tap("#Fichier1")
    tap("#Contraintes1")
    tap("#CheckBox1")
    tap("#Form3 .close")
    expect(not page.dialog_open("Form3") and page.offered("Rsoudreleproblme1") and not page.offered("Mthode11"),
           f"{size}: the dialog closed by its close button applies nothing")
    tap("#Fichier1")
    tap("#Contraintes1")
    expect(page.checked() and page.focused() == "CheckBox1",
           f"{size}: the box shows what was last given it, and has the focus it had")
    tap("#Form3 #Button1")
    expect(page.offered("Mthode11"), f"{size}: then OK applies it")
    tap("#Rsoudre1")
    tap("#Mthode21")
    page.compare(f"{size}: Send+More=Money -> MOY by taps", page.results(), "send-more-max.txt")
    tap("#Aide1")
    tap("#Aproposde1")
    expect(page.dialog_open("Form2") and page.within_screen("#Form2"), f"{size}: the About box by taps, whole on screen")
    tap("#Form2 #Button1")
    expect(not page.dialog_open("Form2"), f"{size}: its OK by a tap")
    if width < height and width >= 700:  # a tablet, turned
        browser.emulate_screen(height, width, touch=True, scale=2)
        page.browser.wait_for("the page laid out again", "innerWidth > innerHeight")
        expect(page.within_screen("#Form1"), f"turned to {height} x {width}: the main window still whole")


def ax_nodes(browser):
    browser.send("Accessibility.enable")
    nodes = browser.send("Accessibility.getFullAXTree")["nodes"]
    found = []
    for node in nodes:
        if node.get("ignored"):
            continue
        properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        found.append({"role": node.get("role", {}).get("value", ""), "name": node.get("name", {}).get("value", ""),
                      "value": node.get("value", {}).get("value", ""), "properties": properties,
                      "node": node.get("backendDOMNodeId")})
    return found


def find(nodes, role, name=None):
    for node in nodes:
        if node["role"] == role and (name is None or " ".join(node["name"].split()) == " ".join(name.split())):
            return node
    return None


def screen_reader(page, url, _):
    browser = page.browser
    page.open(url)
    nodes = ax_nodes(browser)
    bar = find(nodes, "menubar", MAIN)
    expect(bar is not None, "a menu bar named after the main window, with no switch pressed")
    for name in ("Fichier", "Send+More=Money", "Carré magique", "Aide"):
        item = find(nodes, "menuitem", name)
        expect(item is not None and item["properties"].get("expanded") is False
               and item["properties"].get("hasPopup") == "menu",
               f"the menu {name}: a menu item, collapsed, with a menu ({item and item['properties']})")
    browser.key("s", ALT)
    nodes = ax_nodes(browser)
    expect(find(nodes, "menu", "Send+More=Money") is not None
           and find(nodes, "menuitem", "Send+More=Money")["properties"].get("expanded") is True,
           "opened, Send+More=Money is expanded and its menu is there")
    resoudre = find(nodes, "menuitem", "Résoudre le problème")
    expect(resoudre is not None and resoudre["properties"].get("disabled") is True, "Résoudre le problème: disabled")
    maximum = find(nodes, "menuitem", "Résolution avec une optimisation MAX")
    expect(maximum is not None and not maximum["properties"].get("disabled"), "Résolution avec une optimisation MAX: enabled")
    browser.key("Escape")
    browser.key("Escape")

    # A screen reader's click on a menu item, as its default action.
    browser.activate(find(nodes, "menuitem", "Résolution avec une optimisation MAX")["node"])
    nodes = ax_nodes(browser)
    results = find(nodes, "textbox", "Résultats")
    expect(results is not None and results["properties"].get("readonly") is True
           and results["properties"].get("multiline") is True, "the results: a read-only multi-line text named Résultats")
    if results:
        page.compare("the results' text as a screen reader gets it", results["value"], "send-more-max.txt")
    status = find(nodes, "status")
    expect(status is not None and status["properties"].get("live") == "polite"
           and DONE in page.js("document.getElementById('StatusBar1').textContent"),
           "the status line: a polite live region, announced when it changes")

    browser.key("f", ALT)
    browser.key("c")
    nodes = ax_nodes(browser)
    dialog = find(nodes, "dialog", CONSTRAINTS)
    expect(dialog is not None and dialog["properties"].get("modal") is True, "the constraints dialog: modal, named by its caption")
    box1 = find(nodes, "checkbox", "Toutes les lettres  sont différentes")
    box2 = find(nodes, "checkbox", "Le domaine des lettres est [0..9]")
    expect(box1 is not None and box1["properties"].get("checked") == "true", "its first check box, checked")
    expect(box2 is not None and box2["properties"].get("checked") == "true" and box2["properties"].get("disabled") is True,
           "its second check box, checked and disabled")
    expect(find(nodes, "button", "OK") is not None, "its OK button")
    expect(find(nodes, "menubar") is None, "the main window out of reach while the dialog is open")
    browser.key("Tab")
    browser.key("Space")
    nodes = ax_nodes(browser)
    expect(find(nodes, "checkbox", "Toutes les lettres  sont différentes")["properties"].get("checked") == "false",
           "the check box's new state")
    browser.key("Tab")
    browser.key("Enter")

    browser.key("a", ALT)
    browser.key("a")
    page.browser.wait_for("the title picture", "document.querySelector('#Image1 img').complete")
    nodes = ax_nodes(browser)
    about = find(nodes, "dialog", ABOUT)
    expect(about is not None and about["properties"].get("modal") is True, "the About box: modal, named by its caption")
    expect(find(nodes, "image", "SEND + MORE = MONEY et carré magique") is not None, "its picture, named")
    texts = [n["name"] for n in nodes if n["role"] == "StaticText"]
    expect(all(t in texts for t in ("A", "ZAV", "Application")), "its labels A, ZAV, Application")
    browser.key("Escape")


def axe(page, url, axe_script):
    browser = page.browser
    if not axe_script or not Path(axe_script).is_file():
        fail(f"axe-core is not installed ({axe_script}): run npm ci in tests/web, as scripts/web.sh does")
        return
    page.open(url)
    source = Path(axe_script).read_text(encoding="utf-8")

    def check(state):
        browser.evaluate(source + ";0")
        violations = browser.evaluate("""axe.run(document, {runOnly: {type: 'tag',
            values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']}}).then(r =>
            r.violations.map(v => v.id + ' (' + v.impact + '): ' + v.nodes.map(n => n.target.join(' ')).join(', ')))""")
        if violations:
            for violation in violations:
                fail(f"axe, {state}: {violation}")
        else:
            ok(f"axe finds no WCAG 2.2 A or AA violation: {state}")

    check("at start")
    browser.key("s", ALT)
    check("a menu open")
    browser.key("m")
    check("with results")
    browser.key("f", ALT)
    browser.key("c")
    check("the constraints dialog open")
    browser.key("Tab")
    browser.key("Space")
    browser.key("Tab")
    browser.key("Enter")
    check("letters may repeat")
    browser.key("a", ALT)
    browser.key("a")
    page.browser.wait_for("the title picture", "document.querySelector('#Image1 img').complete")
    check("the About box open")
    browser.key("Escape")
    browser.key("f", ALT)
    browser.key("q")
    check("closed")


def run_every_command(page, what):
    for menu_key, item_key, item, reference in COMMANDS:
        page.browser.key(menu_key, ALT)
        page.browser.key(item_key)
        page.compare(f"{what}: {item}", page.results(), reference)


def offline(page, folder):
    browser = page.browser
    served = Path(tempfile.mkdtemp(prefix="zav-served-"))
    try:
        shutil.copytree(folder, served, dirs_exist_ok=True)
        server = StaticServer(served)
        url = server.url
        page.open(url)
        browser.wait_for("the service worker active", "navigator.serviceWorker.ready.then(r => r.active.state === 'activated')", 60)
        server.close()
        seen = len(browser.events)
        expect(browser.evaluate("fetch('SHA256SUMS').then(() => false, () => true)"),
               "the server is stopped: what the page does not keep cannot be fetched")
        # That refused fetch is the console's one expected error.
        browser.events[seen:] = [e for e in browser.events[seen:] if "SHA256SUMS" not in str(e)]
        page.open(url)
        expect(page.js("navigator.serviceWorker.controller !== null"), "offline, the page opens from what it kept")
        run_every_command(page, "offline")

        # A new version on the server: this visit still gets the old one whole, the next the new.
        (served / "index.html").write_text((served / "index.html").read_text(encoding="utf-8")
                                           .replace("<main id=\"desktop\">", "<main id=\"desktop\" data-version=\"new\">"),
                                           encoding="utf-8")
        (served / "sw.js").write_text((served / "sw.js").read_text(encoding="utf-8")
                                      .replace('const CACHE = "zav-', 'const CACHE = "zav-new-'), encoding="utf-8")
        server = StaticServer(served, port=int(url.rsplit(":", 1)[1].strip("/")))
        page.open(url)
        browser.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
        browser.wait_for("the new version's worker installed, waiting",
                         "navigator.serviceWorker.getRegistration().then(r => r.waiting !== null)", 60)
        expect(page.js("document.getElementById('desktop').dataset.version === undefined"),
               "while the old version's page is open, it stays the old version")
        browser.navigate("about:blank")
        time.sleep(1)
        page.open(url)
        browser.wait_for("the new version served", "document.getElementById('desktop').dataset.version === 'new'", 30)
        names = page.js("caches.keys().then(k => k.join())")
        expect(names.startswith("zav-new-") and "," not in names, f"at the next visit, the new version alone ({names})")
        server.close()
    finally:
        shutil.rmtree(served, ignore_errors=True)


def without_wasm(page, folder):
    served = Path(tempfile.mkdtemp(prefix="zav-no-wasm-"))
    try:
        shutil.copytree(folder, served, dirs_exist_ok=True)
        (served / "zav.wasm").unlink()
        (served / "sw.js").unlink()
        server = StaticServer(served)
        try:
            page.browser.navigate(server.url)
            text = page.browser.wait_for("the failure said", "document.getElementById('loading')?.textContent"
                                         ".startsWith('ZAV n’a pas pu') && document.getElementById('loading').textContent")
            ok(f"without zav.wasm the page says: {text}")
        finally:
            server.close()
    finally:
        shutil.rmtree(served, ignore_errors=True)
    # Failing to fetch zav.wasm is this mode's point: the console says so.
    page.browser.events.clear()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["keyboard", "azerty", "mac-keyboard", "phone", "tablet", "screen-reader",
                                         "axe", "offline", "without-wasm"])
    parser.add_argument("page", type=Path)
    parser.add_argument("references", type=Path)
    parser.add_argument("--axe", type=Path)
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args()
    browser = Browser()
    page = Page(browser, arguments.references)
    server = None
    try:
        if arguments.mode == "offline":
            offline(page, arguments.page)
        elif arguments.mode == "without-wasm":
            without_wasm(page, arguments.page)
        else:
            server = StaticServer(arguments.page)
            if arguments.mode == "keyboard":
                keyboard(page, server.url, arguments.screenshots)
            elif arguments.mode == "azerty":
                azerty(page, server.url, None)
            elif arguments.mode == "mac-keyboard":
                mac_keyboard(page, server.url, None)
            elif arguments.mode == "phone":
                touch(page, server.url, 360, 640, arguments.screenshots)
            elif arguments.mode == "tablet":
                touch(page, server.url, 768, 1024, arguments.screenshots)
            elif arguments.mode == "screen-reader":
                screen_reader(page, server.url, None)
            elif arguments.mode == "axe":
                axe(page, server.url, arguments.axe)
        for error in browser.console_errors():
            fail(f"the browser's console: {error}")
    except PageError as error:
        fail(str(error))
    finally:
        browser.close()
        if server:
            server.close()
    print(f"{arguments.mode}: {'FAILED' if failures else 'passed'}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
