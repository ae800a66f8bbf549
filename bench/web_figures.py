"""The web build's figures: zav.wasm's size, the time from navigation to the painted main window
in headless Chromium, each solving command's time in the page, and the searches built for the
web under Node.js beside the same searches built natively.

    python3 bench/web_figures.py PAGE_FOLDER NATIVE_SEARCH_TIMES WEB_SEARCH_TIMES_JS [--rounds N]

A command's time in the page is how long Chromium takes to deliver the key that chooses it: the
search runs inside that key's handler, so this is the search, the results' layout and the
protocol's round trip together.
"""
import argparse
import gzip
import statistics
import subprocess
import sys
import time
from pathlib import Path

checkout = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(checkout / "tests" / "web"))
sys.path.insert(0, str(checkout / "tests"))
from chromium_page import ALT, Browser, StaticServer  # noqa: E402
import main_window  # noqa: E402

MAIN = main_window.CAPTION
CONSTRAINTS = "Contraintes du problème S..+M..=M.."
COMMANDS = [("Send+More=Money MAX", "s", "m"), ("Send+More=Money MOY", "s", "o"),
            ("Send+More=Money sans optimisation", "s", "s"), ("Carré magique MAX", "c", "m"),
            ("Carré magique MOY", "c", "o"), ("Carré magique une solution", "c", "u")]
PAINTED_JS = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))))"


def sizes(page):
    wasm = (page / "zav.wasm").read_bytes()
    print(f"zav.wasm: {len(wasm) / 1e6:.2f} MB, {len(gzip.compress(wasm, 9)) / 1e6:.2f} MB gzipped")


def time_to_main_window(url, rounds):
    times = []
    for _ in range(rounds):
        browser = Browser()  # a new profile each time: nothing cached, as on a first visit
        try:
            browser.navigate(url)
            browser.window(MAIN, seconds=60)
            times.append(browser.evaluate(PAINTED_JS))
        finally:
            browser.close()
    print(f"navigation to painted main window: median {statistics.median(times):.0f} ms "
          f"(of {rounds}: {', '.join(f'{t:.0f}' for t in times)})")


def key_time(browser, key):
    start = time.perf_counter()
    browser.key(key)
    return (time.perf_counter() - start) * 1000


def command_times(url, rounds):
    browser = Browser()
    try:
        browser.navigate(url)
        browser.window(MAIN, seconds=60)
        rows = []
        for name, menu, item in COMMANDS:
            times = []
            for _ in range(rounds):
                browser.key(menu, ALT)
                times.append(key_time(browser, item))
            rows.append((name, times))
        # Letters may repeat: untick the first constraint by keys and apply it.
        browser.key("f", ALT)
        browser.key("c")
        browser.window(CONSTRAINTS)
        for key in ("Tab", "Space", "Tab", "Enter"):
            browser.key(key)
        browser.window_gone(CONSTRAINTS)
        times = []
        for _ in range(rounds):
            browser.key("s", ALT)
            times.append(key_time(browser, "r"))
        rows.append(("Résoudre le problème", times))
    finally:
        browser.close()
    for name, times in rows:
        print(f"  {name:40} {statistics.median(times):7.1f} ms (max {max(times):.1f})")


def search_times(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True, timeout=600).stdout
    return {name: float(ms) for name, ms, _ in (line.split() for line in output.splitlines())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=Path)
    parser.add_argument("native", type=Path)
    parser.add_argument("web", type=Path)
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()

    sizes(arguments.page)
    server = StaticServer(arguments.page)
    try:
        time_to_main_window(server.url, arguments.rounds)
        print("each solving command in the page, median of", arguments.rounds)
        command_times(server.url, arguments.rounds)
    finally:
        server.close()

    native = search_times([str(arguments.native)])
    web = search_times(["node", str(checkout / "tests" / "web" / "run-in-node.js"), str(arguments.web)])
    print("searches: native, WebAssembly under Node.js, ratio")
    for name, native_ms in native.items():
        print(f"  {name:48} {native_ms:8.2f} ms {web[name]:8.2f} ms  {web[name] / native_ms:5.2f}x")


if __name__ == "__main__":
    main()
