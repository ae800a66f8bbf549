"""ZAV's web page in headless Chromium, used as a person uses it.

    python3 page_in_chromium.py PAGE_FOLDER REFERENCE_FOLDER [--screenshots FOLDER]
    python3 page_in_chromium.py --without-wasm PAGE_FOLDER

The first form serves the page, waits for the main window, chooses "Send+More=Money" -> MAX and
"Carré magique" -> MOY by their access keys and compares what the results area copies to the
clipboard with the reference files, byte for byte; unticks the first constraint, presses OK and
checks the 1155 solutions of "Résoudre le problème"; opens and closes the About box; follows the
page's links to the licence and the third-party notices; and fails on any error in the browser's
console. The second serves the page without zav.wasm and checks
that the page says so in French. Each failure is a FAIL: line; the exit status is 1 if any.
"""
import argparse
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chromium_page import ALT, CONTROL, Browser, PageError, StaticServer, wait_until  # noqa: E402

MAIN = "ZAV Aplication"
CONSTRAINTS = "Contraintes du problème S..+M..=M.."
ABOUT = "A propos de ZAV"
MAIN_CLIENT = (373, 414)   # the main window's client area below its menu bar
MEMO_TOP_LEFT = (0, 40)    # the results area, in the client area
CHECKBOX1 = (40, 16, 193, 17)
OK_BUTTON = (200, 72, 75, 25)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def centre(client, box):
    x, y, width, height = box
    return client[0] + x + width / 2, client[1] + y + height / 2


def choose(browser, menu_key, item_key):
    """Opens a menu of the main window by its access key and chooses an item by its own."""
    browser.key(menu_key, ALT)
    browser.key(item_key)


def copied_results(browser, main):
    """What the results area gives the clipboard: a click into it, select all, copy."""
    client = main["client"]
    menu_bar = client[3] - MAIN_CLIENT[1]
    browser.clear_clipboard()
    browser.click(client[0] + MEMO_TOP_LEFT[0] + 20, client[1] + menu_bar + MEMO_TOP_LEFT[1] + 20)
    browser.key("a", CONTROL)
    browser.key("c", CONTROL)
    return browser.clipboard_text()


def compare(what, text, reference):
    expected = reference.read_text(encoding="utf-8")
    if text != expected:
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        fail(f"{what}: the results area differs from {reference.name} at character {at} "
             f"(page {text[at:at + 40]!r}, reference {expected[at:at + 40]!r}; "
             f"{len(text)} characters against {len(expected)})")
    else:
        print(f"ok: {what} gives {reference.name} exactly", flush=True)


def check_program(page, references, screenshots):
    server = StaticServer(page)
    browser = Browser()
    try:
        browser.allow_clipboard(server.url)
        browser.navigate(server.url)
        main = browser.window(MAIN, seconds=60)
        width, height = main["client"][2:]
        if width != MAIN_CLIENT[0] or not MAIN_CLIENT[1] < height < MAIN_CLIENT[1] + 40:
            fail(f"the main window's client area is {width} x {height}, not {MAIN_CLIENT[0]} wide and "
                 f"{MAIN_CLIENT[1]} high below its menu bar")
        # A person first clicks into the window the page shows.
        browser.click(main["client"][0] + 100, main["client"][1] + main["client"][3] - 40)
        choose(browser, "s", "m")
        if screenshots:  # before the copy selects the text
            browser.screenshot(screenshots / "web-main-window.png")
        compare("Send+More=Money -> MAX", copied_results(browser, main), references / "send-more-max.txt")
        choose(browser, "c", "o")
        compare("Carré magique -> MOY", copied_results(browser, main), references / "magic-moy.txt")

        choose(browser, "f", "c")
        dialog = browser.window(CONSTRAINTS)
        if not next(w for w in browser.windows() if w["title"] == MAIN)["blocked"]:
            fail("the main window takes input while the constraints dialog is open")
        if screenshots:
            browser.screenshot(screenshots / "web-constraints-dialog.png")
        browser.click(*centre(dialog["client"], CHECKBOX1))
        browser.click(*centre(dialog["client"], OK_BUTTON))
        browser.window_gone(CONSTRAINTS)
        choose(browser, "s", "r")
        compare("Send+More=Money -> Résoudre le problème, letters may repeat", copied_results(browser, main),
                references / "send-more-letters-may-repeat.txt")

        choose(browser, "a", "a")
        browser.window(ABOUT)
        if screenshots:
            browser.screenshot(screenshots / "web-about-box.png")
        browser.key("Enter")
        browser.window_gone(ABOUT)
        if not any(w["title"] == MAIN and not w["blocked"] for w in browser.windows()):
            fail("the main window is not back to taking input after the About box")

        # The page links to the licence and to the notices of what the program carries.
        for link, expected in (("LICENSE.txt", "MIT License"), ("THIRD-PARTY-NOTICES.txt", "GNU LESSER GENERAL PUBLIC LICENSE")):
            text = browser.evaluate(f"(async () => {{ const a = [...document.querySelectorAll('footer a')]"
                                    f".find(a => a.getAttribute('href') === '{link}');"
                                    f" return a ? (await fetch(a.href)).text() : null; }})()")
            if text is None or expected not in text:
                fail(f"the page has no working link to {link}" if text is None else f"{link} does not hold {expected!r}")

        for error in browser.console_errors():
            fail(f"the browser's console shows an error: {error}")
    except PageError as error:
        fail(str(error))
    finally:
        browser.close()
        server.close()


def check_without_wasm(page):
    with tempfile.TemporaryDirectory(prefix="zav-page-") as copy:
        shutil.copytree(page, copy, dirs_exist_ok=True)
        (Path(copy) / "zav.wasm").unlink()
        server = StaticServer(copy)
        browser = Browser()
        try:
            browser.navigate(server.url)
            message = wait_until("the page's message that zav.wasm is missing", 30, lambda: browser.evaluate(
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
            browser.close()
            server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=Path)
    parser.add_argument("references", type=Path, nargs="?")
    parser.add_argument("--without-wasm", action="store_true")
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args()
    if arguments.without_wasm:
        check_without_wasm(arguments.page)
    else:
        check_program(arguments.page, arguments.references, arguments.screenshots)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
