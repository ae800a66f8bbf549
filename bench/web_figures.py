"""The web page's figures, measured in Debian's headless Chromium with the page served gzipped, as
a real web host serves it:

- what a first visit transfers, by the browser's own count of the bytes that crossed the network;
- the time from navigation to the menu bar there and working, with Lighthouse's mobile settings
  applied to the browser (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4 times slower);
- Lighthouse's scores on its mobile preset (performance, accessibility, best practices);
- each solving command's time in the page (the menu item's click handler, search and drawing),
  with each build of the core (with and without WebAssembly's vector instructions);
- the searches built for the web under Node.js beside the same searches built natively.

    python3 bench/web_figures.py PAGE_FOLDER [--native SEARCH_TIMES --web SEARCH_TIMES_JS]
                                 [--lighthouse LIGHTHOUSE_CLI] [--rounds N] [--qt-page]

--qt-page measures an older page whose windows Qt drew in a canvas (the menu bar there is Qt's):
only the transfer, the time to its main window and Lighthouse's scores.
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

checkout = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(checkout / "tests" / "web"))
from chromium_page import CHROMIUM, CHROMIUM_OPTIONS, Browser  # noqa: E402

# Lighthouse's mobile preset, as it applies it to a browser (its "devtools" throttling).
LATENCY_MS = 150
DOWNLOAD_BYTES_PER_S = 1.6 * 1024 * 1024 / 8
UPLOAD_BYTES_PER_S = 750 * 1024 / 8
CPU_SLOWDOWN = 4
READY_JS = "document.documentElement?.dataset.ready !== undefined && Number(document.documentElement.dataset.ready)"
QT_WINDOW_JS = """(() => {
    const root = document.querySelector("#screen #qt-shadow-container")?.shadowRoot;
    return root && [...root.querySelectorAll(".qt-window")].some(w => w.style.display !== "none"
        && w.getBoundingClientRect().width > 0) ? performance.now() : null; })()"""
COMMANDS = (("Send+More=Money MAX", "Mthode11"), ("Send+More=Money MOY", "Mthode21"),
            ("Send+More=Money sans optimisation", "Mthode31"), ("Carré magique MAX", "RsolutionavecuneoptimisationMAX1"),
            ("Carré magique MOY", "RsolutionavecuneoptimisationMOY1"), ("Carré magique une solution", "Uneseullesoultion1"))


class GzipHandler(http.server.SimpleHTTPRequestHandler):
    """Serves each file gzipped (level 9) to a browser that accepts it, as web hosts do."""

    def send_head(self):
        path = Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / "index.html"
        if not path.is_file() or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        body = gzip.compress(path.read_bytes(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)

    def log_message(self, *arguments):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class GzipServer:
    def __init__(self, folder):
        handler = functools.partial(GzipHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def throttled_visit(url, qt_page):
    """One first visit under Lighthouse's mobile settings: (bytes transferred, ms to the menu bar)."""
    browser = Browser()  # a new profile: nothing cached
    try:
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Network.emulateNetworkConditions", offline=False, latency=LATENCY_MS,
                     downloadThroughput=DOWNLOAD_BYTES_PER_S, uploadThroughput=UPLOAD_BYTES_PER_S)
        browser.send("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        browser.navigate(url)
        ready = browser.wait_for("the menu bar", QT_WINDOW_JS if qt_page else READY_JS, seconds=120)
        # What else the page fetches on its own (its worker's copies) is not the visit's.
        transferred = sum(e["params"]["encodedDataLength"] for e in browser.events
                          if e.get("method") == "Network.loadingFinished")
        return transferred, float(ready)
    finally:
        browser.close()


def lighthouse(cli, url):
    with tempfile.TemporaryDirectory(prefix="zav-lighthouse-") as folder:
        report = Path(folder) / "report.json"
        flags = " ".join(option for option in CHROMIUM_OPTIONS if not option.startswith("--window-size"))
        subprocess.run(["node", str(cli), url, "--quiet", "--output=json", f"--output-path={report}",
                        "--only-categories=performance,accessibility,best-practices",
                        f"--chrome-flags={flags} --user-data-dir={folder}/profile"],
                       check=True, timeout=300, env={**os.environ, "CHROME_PATH": CHROMIUM})
        result = json.loads(report.read_text())
    scores = {key: round(category["score"] * 100) for key, category in result["categories"].items()}
    audits = result["audits"]
    metrics = {name: audits[name]["displayValue"] for name in
               ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift")}
    return scores, metrics


# The two builds of the core: the page's own choice in this Chromium (with vector instructions),
# and the other, chosen by the page where WebAssembly refuses vector instructions, as in Safari 15.
HEAVIEST = "Résoudre le problème"
CORES = (("zav.wasm", ""), ("zav-no-simd.wasm", "WebAssembly.validate = () => false;"))
FETCHED_CORE_JS = """[...performance.getEntriesByType('resource')].map(e => new URL(e.name).pathname.split('/').pop())
    .filter(name => name.endsWith('.wasm')).join(' ')"""


def command_times(url, rounds, cpu_slowdown=1, core=CORES[0]):
    browser = Browser()
    try:
        name, refusal = core
        if refusal:
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=refusal)
        browser.send("Emulation.setCPUThrottlingRate", rate=cpu_slowdown)
        browser.navigate(url)
        browser.wait_for("the page ready", READY_JS)
        fetched = browser.evaluate(FETCHED_CORE_JS)
        if fetched != name:
            raise SystemExit(f"the page fetched {fetched!r}, not {name} alone")
        timing = "(id => { const t = performance.now(); document.getElementById(id).click(); return performance.now() - t; })"
        rows = [(name, [browser.evaluate(f"{timing}('{item}')") for _ in range(rounds)]) for name, item in COMMANDS]
        # Letters may repeat: the constraints dialog's box unchecked and OK.
        browser.evaluate("document.getElementById('Contraintes1').click(); document.getElementById('Form3-CheckBox1').click();"
                         " document.querySelector('#Form3-Button1').click()")
        rows.append((HEAVIEST, [browser.evaluate(f"{timing}('Rsoudreleproblme1')") for _ in range(rounds)]))
        return rows
    finally:
        browser.close()


def search_times(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True, timeout=600).stdout
    return {name: float(ms) for name, ms, _ in (line.split() for line in output.splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page", type=Path)
    parser.add_argument("--native", type=Path)
    parser.add_argument("--web", type=Path)
    parser.add_argument("--lighthouse", type=Path)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--qt-page", action="store_true")
    arguments = parser.parse_args()

    server = GzipServer(arguments.page)
    try:
        visits = [throttled_visit(server.url, arguments.qt_page) for _ in range(arguments.rounds)]
        transferred = statistics.median(v[0] for v in visits)
        print(f"first visit, transferred: {transferred / 1000:.1f} kB (gzipped, median of {arguments.rounds})")
        print(f"navigation to the menu bar, Lighthouse's mobile network and CPU applied: median "
              f"{statistics.median(v[1] for v in visits):.0f} ms ({', '.join(f'{v[1]:.0f}' for v in visits)})")
        if arguments.lighthouse:
            scores, metrics = lighthouse(arguments.lighthouse, server.url)
            print(f"Lighthouse, mobile: {', '.join(f'{k} {v}' for k, v in scores.items())}; "
                  f"{', '.join(f'{k} {v}' for k, v in metrics.items())}")
        if not arguments.qt_page:
            heaviest = {}
            for core in CORES:
                print(f"each solving command in the page with {core[0]}, median of {arguments.rounds};"
                      " then with Lighthouse's mobile CPU:")
                slowed = dict(command_times(server.url, arguments.rounds, CPU_SLOWDOWN, core))
                unslowed = dict(command_times(server.url, arguments.rounds, 1, core))
                for name, times in unslowed.items():
                    print(f"  {name:40} {statistics.median(times):7.1f} ms (max {max(times):.1f})"
                          f"  {statistics.median(slowed[name]):7.1f} ms")
                heaviest[core[0]] = (statistics.median(unslowed[HEAVIEST]), statistics.median(slowed[HEAVIEST]))
            (simd, simd_slowed), (plain, plain_slowed) = heaviest.values()
            print(f"{HEAVIEST}, with vector instructions against without: {simd / plain:.2f} times the time,"
                  f" {simd_slowed / plain_slowed:.2f} with Lighthouse's mobile CPU")
    finally:
        server.close()

    if arguments.native and arguments.web:
        native = search_times([str(arguments.native)])
        web = search_times(["node", str(arguments.web)])
        print("searches: native, WebAssembly under Node.js, ratio")
        for name, native_ms in native.items():
            print(f"  {name:48} {native_ms:8.2f} ms {web[name]:8.2f} ms  {web[name] / native_ms:5.2f}x")


if __name__ == "__main__":
    main()
