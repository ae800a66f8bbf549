"""ZAV's web page in headless Chromium, used as the people it is for use it.

    python3 page_in_chromium.py MODE PAGE_FOLDER REFERENCE_FOLDER [--axe AXE_JS] [--screenshots FOLDER]

MODE is one of (the modes every engine runs are in page_in_browsers.py):
azerty        a French AZERTY keyboard's key events: "a" on KeyQ, "m" on Semicolon.
mac-keyboard  a Mac's platform and user agent: Option + letter as a US Mac sends it ("ß" on KeyS),
              Cmd+A and Cmd+C; Option alone then letters, the way in on a French Mac.
screen-reader Chromium's accessibility tree, with no switch pressed: the menu bar, its menus and
              items (expanded, disabled), the results' whole text, read-only, the status line as a
              live region, both dialogs modal and named by their caption, their check boxes and
              buttons; a menu item chosen by a screen reader's click.
contrast      a contrast theme (forced colours): the focused menu title and a greyed item look
              unlike the others.
axe           axe-core (pinned, from npm) finds no WCAG 2.2 A or AA violation, in every state.
without-wasm  the page without zav.wasm, and a page whose start fails, say in French that ZAV
              could not open.

Every mode fails on an error in the browser's console. Each failure is a FAIL: line; the exit
status is 1 if any.
"""
import argparse
import re
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chromium_page import ALT, CONTROL, META, Browser, StaticServer  # noqa: E402
from page_in_browsers import MAIN, Page, expect, fail, ok, run_mode, verdict  # noqa: E402

CONSTRAINTS = "Contraintes du problème S..+M..=M.."
ABOUT = "A propos de ZAV"


class ChromiumPage(Page):
    """The page in Chromium, whose clipboard the page test may read directly."""

    def copy_results(self, modifier=CONTROL, select_key=("a", None), copy_commands=()):
        """Selects all of the results and copies them with the keyboard; the clipboard is
        emptied first, so a copy that did not happen cannot pass for one. COPY_COMMANDS: what a
        Mac's browser makes of Cmd+C, which Chromium on Linux would not."""
        self.browser.clear_clipboard()
        self.browser.key(select_key[0], modifier, code=select_key[1])
        self.browser.key("c", modifier, commands=copy_commands)
        return self.browser.clipboard_text().replace("\r\n", "\n")


# ---- Modes -------------------------------------------------------------------------------------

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
    expect(page.done(), "Send+More=Money, then m on the AZERTY key of m, runs MAX")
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
    page.compare("Option+S, m, then Cmd+A and Cmd+C", page.copy_results(modifier=META, copy_commands=("copy",)),
                 "send-more-max.txt")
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
    expect(page.js("document.getElementById('Fichier1').getAttribute('aria-keyshortcuts')") == "Alt+F",
           "with the layout map, the menus say their Option chords")

    # A Mac browser that does not tell the layout (Safari, Firefox): no chord is promised.
    browser.send("Page.addScriptToEvaluateOnNewDocument",
                  source="Object.defineProperty(Navigator.prototype, 'keyboard', {get: () => undefined});")
    page.open(url)
    expect(page.js("navigator.keyboard === undefined && !document.querySelector('[aria-keyshortcuts]')"),
           "without a layout map, no menu promises an Option chord")
    browser.modifier_alone("Alt")
    browser.key("c")
    browser.key("u")
    page.compare("there, Option alone, c, u", page.results(), "magic-first.txt")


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
    expect(status is not None and status["properties"].get("live") == "polite" and page.done(),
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
    page.browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
    nodes = ax_nodes(browser)
    about = find(nodes, "dialog", ABOUT)
    expect(about is not None and about["properties"].get("modal") is True, "the About box: modal, named by its caption")
    expect(find(nodes, "image", "SEND + MORE = MONEY et carré magique") is not None, "its picture, named")
    texts = [n["name"] for n in nodes if n["role"] == "StaticText"]
    expect(all(t in texts for t in ("A", "ZAV", "Application")), "its labels A, ZAV, Application")
    browser.key("Escape")


def contrast(page, url, _):
    """A contrast theme replaces the page's colours: what is focused, and what is greyed, must
    still look unlike itself unfocused and offered (the same element drawn both ways)."""
    browser = page.browser
    browser.send("Emulation.setEmulatedMedia", features=[{"name": "forced-colors", "value": "active"}])
    page.open(url)
    expect(page.js("matchMedia('(forced-colors: active)').matches"), "the page sees a contrast theme")
    unfocused = browser.picture_of("#Fichier1")
    browser.modifier_alone("Alt")
    expect(page.focused() == "Fichier1" and browser.picture_of("#Fichier1") != unfocused,
           "the focused menu title is drawn unlike itself unfocused")
    browser.key("s")
    browser.key("ArrowUp")  # on the last item; the greyed first one unfocused
    greyed = browser.picture_of("#Rsoudreleproblme1")
    focused_item = browser.picture_of("#Mthode31")
    browser.key("ArrowUp")
    expect(page.focused() == "Mthode21" and browser.picture_of("#Mthode31") != focused_item,
           "the focused item is drawn unlike itself unfocused")
    browser.key("Escape")
    browser.key("Escape")
    # The same item offered: letters may repeat.
    browser.key("f", ALT)
    browser.key("c")
    browser.key("Tab")
    browser.key("Space")
    browser.key("Tab")
    browser.key("Enter")
    browser.key("s", ALT)
    browser.key("ArrowDown")  # the focus away from the item drawn
    expect(page.offered("Rsoudreleproblme1") and browser.picture_of("#Rsoudreleproblme1") != greyed,
           "a greyed item is drawn unlike itself offered")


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
    page.browser.wait_for("the title picture", "document.querySelector('#Form2-Image1 img').complete")
    check("the About box open")
    browser.key("Escape")
    browser.key("f", ALT)
    browser.key("q")
    check("closed")


def says_it_could_not_open(page, folder, what, damage):
    """Serves a copy of the page that DAMAGE has broken, without its worker, and expects the page
    to say in French that ZAV could not open."""
    served = Path(tempfile.mkdtemp(prefix="zav-broken-"))
    try:
        shutil.copytree(folder, served, dirs_exist_ok=True)
        (served / "sw.js").unlink()
        damage(served)
        server = StaticServer(served)
        try:
            page.browser.navigate(server.url)
            text = page.browser.wait_for("the failure said", "document.getElementById('loading')?.textContent"
                                         ".startsWith('ZAV n’a pas pu') && document.getElementById('loading').textContent")
            ok(f"{what}, the page says: {text}")
        finally:
            server.close()
    finally:
        shutil.rmtree(served, ignore_errors=True)
    # The failure is the point: what the console says of it is expected.
    page.browser.events.clear()


def without_wasm(page, folder):
    says_it_could_not_open(page, folder, "without zav.wasm", lambda served: (served / "zav.wasm").unlink())
    # A start that fails after the module loaded (here, a core whose state is not JSON).
    says_it_could_not_open(page, folder, "when the start fails", lambda served: (served / "zav.js").write_text(
        "function createZavCore() { return Promise.resolve({_zav_start() {},"
        " _zav_state() { return 0; }, UTF8ToString() { return 'pas du JSON'; }}); }"))
    # The windows' description that index.html carries, damaged.
    def damage_description(served):
        index = served / "index.html"
        described = re.sub(r'(id="zav-windows">).*?(</script>)', r"\1pas du JSON\2", index.read_text(), flags=re.S)
        assert described != index.read_text(), "index.html carries no description of the windows"
        index.write_text(described)
    says_it_could_not_open(page, folder, "with the windows' description damaged", damage_description)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["azerty", "mac-keyboard", "screen-reader", "contrast", "axe", "without-wasm"])
    parser.add_argument("page", type=Path)
    parser.add_argument("references", type=Path)
    parser.add_argument("--axe", type=Path)
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args()
    browser = Browser()
    page = ChromiumPage(browser, arguments.references)
    servers = [] if arguments.mode == "without-wasm" else [StaticServer(arguments.page)]
    modes = {
        "without-wasm": lambda: without_wasm(page, arguments.page),
        "azerty": lambda: azerty(page, servers[0].url, None),
        "mac-keyboard": lambda: mac_keyboard(page, servers[0].url, None),
        "contrast": lambda: contrast(page, servers[0].url, None),
        "screen-reader": lambda: screen_reader(page, servers[0].url, None),
        "axe": lambda: axe(page, servers[0].url, arguments.axe),
    }
    run_mode(browser, servers, modes[arguments.mode])
    verdict(arguments.mode)

if __name__ == "__main__":
    main()
