"""A web page in Debian's headless Chromium, driven over the DevTools protocol as a person would
use it: keys, clicks, taps, the clipboard. Used by the page test and by the web figures.

Chromium talks over a pipe of its own (--remote-debugging-pipe: commands on its descriptor 3,
answers on 4, each message JSON ended by a NUL byte), so no port is opened. Every wait has a
limit and raises PageError saying what it waited for.
"""
import fcntl
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import urllib.parse
from pathlib import Path

from browser_protocol import PageError, ProtocolClient, stop, wait_until  # noqa: F401 (the tests' names)

CHROMIUM = "/usr/bin/chromium"
# Without its sandbox, which needs what a test's namespace may not give (as root it will not
# start at all); the rest keeps it from reaching out to the
# network, which this machine does not allow anyway.
CHROMIUM_OPTIONS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--disable-default-apps", "--mute-audio", "--window-size=1024,768"]

KEY_CODES = {"Enter": ("Enter", 13), "Escape": ("Escape", 27), "Tab": ("Tab", 9), "Space": ("Space", 32),
             "Backspace": ("Backspace", 8), "F10": ("F10", 121), "F5": ("F5", 116), "ArrowLeft": ("ArrowLeft", 37),
             "ArrowUp": ("ArrowUp", 38), "ArrowRight": ("ArrowRight", 39), "ArrowDown": ("ArrowDown", 40),
             "Home": ("Home", 36), "End": ("End", 35)}
# The DevTools protocol's modifier bits; META is Cmd on a Mac.
ALT, CONTROL, META, SHIFT = 1, 2, 4, 8
MODIFIER_KEYS = ((ALT, "Alt", "AltLeft", 18), (CONTROL, "Control", "ControlLeft", 17),
                 (META, "Meta", "MetaLeft", 91), (SHIFT, "Shift", "ShiftLeft", 16))
# What Chromium on a Mac says of itself.
MAC_USER_AGENT = ("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "Chrome/131.0.0.0 Safari/537.36")


class StaticServer:
    """Python's own web server on a free port of 127.0.0.1 (or the one given), serving one folder,
    as docs/web.md serves the page."""

    def __init__(self, folder, port=0):
        # Unbuffered, so that the line with the address comes at once.
        self.process = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
                                         "--directory", str(folder), str(port)],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = queue.Queue()
        threading.Thread(target=lambda: lines.put(self.process.stdout.readline()), daemon=True).start()
        try:
            first = lines.get(timeout=20)
        except queue.Empty:
            self.close()
            raise PageError("the web server did not say its address within 20 s")
        address = re.search(r"http://[0-9.:]+/", first)
        if not address:
            self.close()
            raise PageError(f"the web server did not start: {first.strip() or 'no output'}")
        self.url = address.group(0)

    def close(self):
        stop(self.process)


class Browser(ProtocolClient):
    """Headless Chromium with one page attached, its console errors collected."""
    engine = "chromium"
    browser_name = "Chromium"
    can_touch = True

    def __init__(self, options=()):
        """OPTIONS: more of Chromium's command-line switches."""
        self.profile = tempfile.mkdtemp(prefix="zav-chromium-")
        to_chromium_read, self._to_chromium = os.pipe()
        self._from_chromium, from_chromium_write = os.pipe()

        def give_pipe():
            # Moved out of the way first: either end may itself be descriptor 3 or 4.
            read_end = fcntl.fcntl(to_chromium_read, fcntl.F_DUPFD, 10)
            write_end = fcntl.fcntl(from_chromium_write, fcntl.F_DUPFD, 10)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        # Chromium's own messages go to a file in its profile, shown if it stops answering.
        self._log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            [CHROMIUM, *CHROMIUM_OPTIONS, *options, f"--user-data-dir={self.profile}", "--remote-debugging-pipe",
             "about:blank"], preexec_fn=give_pipe, close_fds=False,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._log)
        os.close(to_chromium_read)
        os.close(from_chromium_write)
        self._start_reading()
        self.session = None
        target = wait_until("Chromium's first page", 30, self._first_page)
        self.session = self.send("Target.attachToTarget", targetId=target, flatten=True, session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        # Headless pages are never focused by themselves; the clipboard serves focused pages only.
        self.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def _first_page(self):
        pages = [t for t in self.send("Target.getTargets", session=False)["targetInfos"] if t["type"] == "page"]
        return pages[0]["targetId"] if pages else None

    def _messages(self):
        pending = b""
        while chunk := os.read(self._from_chromium, 1 << 16):
            pending += chunk
            while b"\0" in pending:
                message, pending = pending.split(b"\0", 1)
                yield message

    def _write(self, message):
        try:
            os.write(self._to_chromium, message.encode() + b"\0")
        except BrokenPipeError:
            raise PageError(f"Chromium stopped (status {self.process.poll()}): {self.messages()}") from None

    def send(self, method, session=True, timeout=60, **params):
        """Sends one command and returns its result; raises PageError on an error or time-out."""
        session = {"sessionId": self.session} if session and self.session else {}
        answer = self._command(method, timeout, params=params, **session)
        if "error" in answer:
            raise PageError(f"{method} failed: {answer['error'].get('message')}")
        return answer.get("result", {})

    def messages(self):
        self._log.flush()
        with open(self._log.name, "rb") as log:
            return log.read()[-2000:].decode(errors="replace").strip() or "it said nothing"

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page; promises are awaited."""
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True,
                           userGesture=True, timeout=timeout)
        if "exceptionDetails" in result:
            raise PageError(f"the page could not evaluate {expression!r}: "
                            f"{result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def console_errors(self):
        """What the page's console and log showed as errors, in order."""
        errors = []
        for event in self.events:
            params = event.get("params", {})
            if event.get("method") == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif event.get("method") == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                errors.append(details.get("exception", {}).get("description") or details.get("text"))
            elif event.get("method") == "Log.entryAdded" and params["entry"]["level"] == "error":
                # Chromium's own request for the site's /favicon.ico, now and then, is the host's
                # business, not the page's (which names its icon).
                if params["entry"].get("url", "").endswith("/favicon.ico"):
                    continue
                errors.append(params["entry"]["text"] + " " + params["entry"].get("url", ""))
        return errors

    def allow_clipboard(self, url):
        origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(url))
        self.send("Browser.grantPermissions", session=False, origin=origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def replace_tab(self, url):
        """Leaves the page for URL; Chromium keeps no page it has left as a service worker's client."""
        self.navigate(url)

    def wait_for(self, what, expression, seconds=30):
        """Waits until a JavaScript expression in the page is true (or any value but null,
        undefined and false), and returns it."""
        return wait_until(what, seconds, lambda: self.evaluate(expression) or None)

    def modifier_alone(self, name="Alt"):
        """Presses and releases a modifier key with no other key between."""
        _, _, code, number = next(m for m in MODIFIER_KEYS if m[1] == name)
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=name, code=code, windowsVirtualKeyCode=number,
                      modifiers=0)

    def key(self, key, modifiers=0, code=None, commands=()):
        """Presses and releases one key: a character, or a name from KEY_CODES. CODE names the
        physical key where the character alone does not (a Mac's Option+S types "ß" on KeyS; a
        French keyboard's "a" is on KeyQ). COMMANDS are the editing commands the key stands for
        where Chromium's own key bindings are another platform's (a Mac's Cmd+C: "copy")."""
        if len(key) == 1:
            code = code or f"Key{key.upper()}"
            key_code, text = ord(code[-1]), key
        else:
            (code, key_code), text = KEY_CODES[key], ("\r" if key == "Enter" else " " if key == "Space" else "")
        if modifiers & (ALT | CONTROL | META) or key == "Backspace":
            text = ""
        common = {"key": " " if key == "Space" else key, "code": code, "windowsVirtualKeyCode": key_code,
                  "modifiers": modifiers}
        held = [m for m in MODIFIER_KEYS if modifiers & m[0]]
        for _, name, name_code, number in held:
            self.send("Input.dispatchKeyEvent", type="rawKeyDown", key=name, code=name_code,
                      windowsVirtualKeyCode=number, modifiers=modifiers)
        self.send("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                  commands=list(commands), **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)
        for _, name, name_code, number in reversed(held):
            self.send("Input.dispatchKeyEvent", type="keyUp", key=name, code=name_code,
                      windowsVirtualKeyCode=number, modifiers=0)

    def type_text(self, text):
        """Types characters as a keyboard does, one key each."""
        for character in text:
            self.key(character)

    def emulate_mac(self):
        """Makes the page see a Mac (navigator.platform and the user agent); before navigating."""
        self.send("Emulation.setUserAgentOverride", userAgent=MAC_USER_AGENT, platform="MacIntel")

    def emulate_screen(self, width, height, touch=False, scale=1):
        """A screen of WIDTH x HEIGHT CSS pixels; with TOUCH, a phone or tablet: a touch screen,
        a mobile browser's viewport, no mouse."""
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=touch, screenWidth=width, screenHeight=height)
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def set_viewport(self, width, height, scale=1):
        """A phone's or a tablet's screen of WIDTH x HEIGHT CSS pixels, touch included."""
        self.emulate_screen(width, height, touch=True, scale=scale)

    def clear_errors(self):
        self.events.clear()

    def tap(self, x, y):
        """A finger's tap at (x, y), in the page's CSS pixels (also where a phone shows the page
        scaled)."""
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def accessibility_nodes(self):
        """The page's accessibility tree as a screen reader gets it: (role, name, value) of each
        node that is not ignored, in the tree's order."""
        self.send("Accessibility.enable")
        nodes = self.send("Accessibility.getFullAXTree")["nodes"]
        return [(node.get("role", {}).get("value", ""), node.get("name", {}).get("value", ""),
                 node.get("value", {}).get("value", ""), node.get("backendDOMNodeId"))
                for node in nodes if not node.get("ignored")]

    def activate(self, backend_node):
        """What a screen reader does to a button: its default action, a click."""
        remote = self.send("DOM.resolveNode", backendNodeId=backend_node)["object"]["objectId"]
        self.send("Runtime.callFunctionOn", objectId=remote, functionDeclaration="function () { this.click(); }")

    def hover(self, x, y):
        """The mouse moved to (x, y), no button pressed."""
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none", clickCount=0)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else "none",
                      clickCount=1 if kind != "mouseMoved" else 0)

    def clear_clipboard(self):
        self.evaluate("navigator.clipboard.writeText('')")

    def clipboard_text(self, seconds=20):
        """The clipboard's text once something was copied to it (clear it first)."""
        return wait_until("text copied to the clipboard", seconds,
                          lambda: self.evaluate("navigator.clipboard.readText()") or None, interval=0.2)

    def picture_of(self, selector):
        """The PNG bytes of what the page shows of one element."""
        import base64
        box = self.evaluate(f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
                            " return {x: r.x, y: r.y, width: r.width, height: r.height, scale: 1}; })()")
        return base64.b64decode(self.send("Page.captureScreenshot", format="png", clip=box)["data"])

    def screenshot(self, path):
        import base64
        Path(path).write_bytes(base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"]))

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=10)
        except PageError:
            pass
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=15)
        os.close(self._to_chromium)
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
