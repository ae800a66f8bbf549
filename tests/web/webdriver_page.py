"""A web page in Firefox or in WebKit (Safari's engine), driven over WebDriver as a person would use
it: keys, chords, taps and clicks as input actions, which the browser turns into the events a
keyboard, a finger and a mouse make. Firefox is Debian's firefox-esr, driven over WebDriver BiDi,
which it speaks itself; WebKit is Debian's WebKitGTK MiniBrowser, driven by its WebKitWebDriver over
classic WebDriver, in an X server of its own. Every wait has a limit and raises PageError.
"""
import json
import os
import select
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from browser_protocol import PageError, ProtocolClient, stop, wait_until
from chromium_page import ALT, CONTROL, META, SHIFT

# WebDriver's code points for the keys the tests press.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Space": " ", "Backspace": "\ue003",
        "F10": "\ue03a", "F5": "\ue035", "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
        "ArrowDown": "\ue015", "Home": "\ue011", "End": "\ue010", "Alt": "\ue00a", "Control": "\ue009",
        "Shift": "\ue008", "Meta": "\ue03d"}
MODIFIERS = ((ALT, "Alt"), (CONTROL, "Control"), (META, "Meta"), (SHIFT, "Shift"))

# Collects what the page throws, for the engine whose driver does not report it.
ERROR_RECORDER = """(() => { if (window.zavErrors) return; window.zavErrors = [];
    addEventListener('error', e => zavErrors.push(String(e.error?.stack ?? e.message)));
    addEventListener('unhandledrejection', e => zavErrors.push('unhandled: ' + String(e.reason?.stack ?? e.reason)));
})()"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def key_actions(key, modifiers=0):
    """The input actions of one key pressed and released, with the modifiers held around it."""
    held = [KEYS[name] for bit, name in MODIFIERS if modifiers & bit]
    value = KEYS.get(key, key)
    return ([{"type": "keyDown", "value": m} for m in held]
            + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
            + [{"type": "keyUp", "value": m} for m in reversed(held)])


def pointer_actions(kind, x, y):
    return {"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}


class WebDriverPage:
    """What both drivers share: everything is input actions and scripts."""
    engine = ""
    can_touch = True

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (promises awaited), through JSON."""
        script = f"return (async () => JSON.stringify(await ({expression})))()"
        value = self._run_script(script, timeout)
        return None if value is None else json.loads(value)

    def wait_for(self, what, expression, seconds=30):
        return wait_until(what, seconds, lambda: self.evaluate(expression) or None)

    def key(self, key, modifiers=0, code=None):
        if key == "Space":
            key = " "
        self._perform([{"type": "key", "id": "keyboard", "actions": key_actions(key, modifiers)}])

    def modifier_alone(self, name="Alt"):
        self._perform([{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": KEYS[name]}, {"type": "keyUp", "value": KEYS[name]}]}])

    def type_text(self, text):
        for character in text:
            self.key(character)

    # How many of the driver's pointer pixels one CSS pixel is (WebKitWebDriver's are the window's,
    # which a text scale makes more).
    pointer_scale = 1

    def tap(self, x, y):
        s = self.pointer_scale
        self._perform([pointer_actions("touch" if self.can_touch else "mouse", x * s, y * s)])

    def click(self, x, y):
        self._perform([pointer_actions("mouse", x * self.pointer_scale, y * self.pointer_scale)])

    def hover(self, x, y):
        x, y = x * self.pointer_scale, y * self.pointer_scale
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"}]}])


class Firefox(ProtocolClient, WebDriverPage):
    """Debian's Firefox ESR, headless, over WebDriver BiDi on a port of 127.0.0.1 it picks itself."""
    engine = "firefox"
    browser_name = "Firefox"

    def __init__(self, user_prefs=None):
        """USER_PREFS: more of Firefox's preferences, as a user would set them (a text size)."""
        import websocket  # Debian's python3-websocket
        self.profile = tempfile.mkdtemp(prefix="zav-firefox-")
        # No first-run pages, no updates, no reaching out to the network.
        prefs = {"browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
                 "app.update.enabled": False, "datareporting.policy.dataSubmissionEnabled": False,
                 "toolkit.telemetry.reportingpolicy.firstRun": False, "network.captive-portal-service.enabled": False,
                 "browser.safebrowsing.update.enabled": False, "extensions.update.enabled": False,
                 "remote.prefs.recommended": True, "ui.key.menuAccessKeyFocuses": True,
                 # A headless window never has the system's focus: without this, focus and blur
                 # events would not fire at all, as they do in a window a person works in.
                 "focusmanager.testmode": True, **(user_prefs or {})}
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            for name, value in prefs.items():
                user.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self._log = open(os.path.join(self.profile, "firefox.log"), "w+")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0",
             "about:blank"], stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT, text=True,
            env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        address = wait_until("Firefox's WebDriver BiDi address", 60, self._bidi_address, interval=0.2)
        # Firefox refuses a connection that names an origin, as a web page would.
        self._socket = websocket.create_connection(address + "/session", timeout=60, suppress_origin=True)
        self._start_reading()
        self.send("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        self.send("session.subscribe", events=["log.entryAdded"])

    def _bidi_address(self):
        if self.process.poll() is not None:
            raise PageError(f"Firefox stopped (status {self.process.returncode}): {self.messages()}")
        self._log.flush()
        with open(self._log.name) as log:
            for line in log:
                if "WebDriver BiDi listening on " in line:
                    return line.split("listening on ", 1)[1].strip()
        return None

    def messages(self):
        with open(self._log.name) as log:
            return log.read()[-2000:].strip() or "it said nothing"

    def _messages(self):
        while True:
            try:
                yield self._socket.recv()
            except Exception:  # the socket closed
                return

    def _write(self, message):
        self._socket.send(message)

    def send(self, method, timeout=60, **params):
        answer = self._command(method, timeout, params=params)
        if answer.get("type") == "error":
            raise PageError(f"{method} failed: {answer.get('error')}: {answer.get('message')}")
        return answer.get("result", {})

    def _run_script(self, script, timeout):
        result = self.send("script.callFunction", timeout=timeout, functionDeclaration=f"() => {{ {script} }}",
                           awaitPromise=True, target={"context": self.context}, userActivation=True)
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise PageError(f"the page could not evaluate the script: {details.get('text')}")
        value = result["result"]
        return value.get("value") if value.get("type") == "string" else None

    def _perform(self, actions):
        self.send("input.performActions", context=self.context, actions=actions)
        self.send("input.releaseActions", context=self.context)

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def replace_tab(self, url):
        """Closes the page for good, as closing its tab does, and opens URL in a new tab: a page
        left by navigating would stay alive in Firefox's back-forward cache."""
        context = self.send("browsingContext.create", type="tab")["context"]
        self.send("browsingContext.close", context=self.context)
        self.context = context
        self.navigate(url)

    def set_viewport(self, width, height, scale=1):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=scale)

    def console_errors(self):
        return [event["params"].get("text", "") + " " + json.dumps(event["params"].get("stackTrace", ""))[:400]
                for event in self.events
                if event.get("method") == "log.entryAdded" and event["params"].get("level") == "error"]

    def clear_errors(self):
        self.events.clear()

    def screenshot(self, path):
        import base64
        data = self.send("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("session.end", timeout=10)
        except PageError:
            pass
        try:
            self._socket.close()
        except Exception:
            pass
        stop(self.process, 15)
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class XServer:
    """Xvfb on a display number it picks itself (-displayfd), so that no two tests can take one."""

    def __init__(self, size="1280x1024"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24",
                                         "-nolisten", "tcp"], pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                self.close()
                raise PageError("Xvfb did not say its display number within 30 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.close()
                raise PageError(f"Xvfb stopped before it said its display (status {self.process.poll()})")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def close(self):
        stop(self.process, 10)


class WebKit(WebDriverPage):
    """Debian's WebKitGTK MiniBrowser driven by WebKitWebDriver, in an X server of its own."""
    engine = "webkit"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, settings=None, features=(), text_scale=None):
        """SETTINGS: more of WebKit's settings, as a user would set them (a text size), by name;
        FEATURES: WebKit's features turned on ("+Name") or off ("-Name"); TEXT_SCALE: the
        desktop's text scale (GTK's), by which WebKitGTK scales the whole page."""
        # Room for a phone's screen scaled three times.
        self.x_server = XServer("2048x2400" if text_scale else "1280x1024")
        self.home = tempfile.mkdtemp(prefix="zav-webkit-")
        port = free_port()
        self._log = open(os.path.join(self.home, "webkit.log"), "w+")
        environment = {**os.environ, "DISPLAY": self.x_server.display, "HOME": self.home,
                       "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                       "XDG_DATA_HOME": os.path.join(self.home, "data"), "NO_AT_BRIDGE": "1",
                       "WEBKIT_DISABLE_COMPOSITING_MODE": "1", "GDK_BACKEND": "x11"}
        environment.pop("WAYLAND_DISPLAY", None)
        if text_scale:
            environment["GDK_DPI_SCALE"] = str(text_scale)
            self.pointer_scale = text_scale
        self.process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        self.base = f"http://127.0.0.1:{port}"
        wait_until("WebKitWebDriver ready", 30, self._ready, interval=0.2)
        arguments = ["--automation"] + ([f"--features={','.join(features)}"] if features else [])
        if settings:
            config = os.path.join(self.home, "minibrowser.ini")
            with open(config, "w") as keys:
                keys.write("[websettings]\n" + "".join(f"{name}={value}\n" for name, value in settings.items()))
            arguments.append(f"--config={config}")
        capabilities = {"browserName": "MiniBrowser", "webkitgtk:browserOptions": {
            "binary": self.MINIBROWSER, "args": arguments}}
        session = self._request("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}}, timeout=90)
        self.session = f"/session/{session['sessionId']}"
        self.touch_checked = False

    def _ready(self):
        if self.process.poll() is not None:
            raise PageError(f"WebKitWebDriver stopped (status {self.process.returncode}): {self.messages()}")
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=5) as answer:
                return json.load(answer)["value"].get("ready") or None
        except (urllib.error.URLError, ConnectionError, OSError):
            return None

    def messages(self):
        self._log.flush()
        with open(self._log.name) as log:
            return log.read()[-2000:].strip() or "it said nothing"

    def _request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            try:
                value = json.load(error)["value"]
                detail = f"{value.get('error')}: {value.get('message')}"
            except ValueError:
                detail = str(error)
            raise PageError(f"WebKitWebDriver {method} {path}: {detail}") from None
        except (urllib.error.URLError, TimeoutError, OSError) as error:
            raise PageError(f"WebKitWebDriver did not answer {method} {path}: {error}; {self.messages()}") from None

    def _run_script(self, script, timeout):
        return self._request("POST", self.session + "/execute/async", {
            "script": f"const done = arguments[0]; (async () => {{ {script} }})().then(done, e => "
                      "done(JSON.stringify({zavScriptError: String(e && e.stack || e)})))", "args": []},
            timeout=timeout)

    def evaluate(self, expression, timeout=60):
        value = super().evaluate(expression, timeout)
        if isinstance(value, dict) and "zavScriptError" in value:
            raise PageError(f"the page could not evaluate {expression!r}: {value['zavScriptError']}")
        return value

    def _perform(self, actions):
        self._request("POST", self.session + "/actions", {"actions": actions})
        self._request("DELETE", self.session + "/actions")

    def replace_tab(self, url):
        """Leaves the page for URL; WebKit keeps no page it has left as a service worker's client."""
        self.navigate(url)

    def navigate(self, url):
        self._request("POST", self.session + "/url", {"url": url}, timeout=90)
        self._run_script(f"return JSON.stringify({ERROR_RECORDER})", 30)

    def set_viewport(self, width, height, scale=1):
        """The window sized so that the page's viewport is WIDTH x HEIGHT, as near as GTK allows."""
        for _ in range(3):
            # The window's size is in the screen's pixels, which a text scale makes more than one
            # a CSS pixel.
            *inner, ratio = self.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
            rect = self._request("GET", self.session + "/window/rect")
            if inner == [width, height]:
                return
            self._request("POST", self.session + "/window/rect", {
                "width": round(rect["width"] + (width - inner[0]) * ratio),
                "height": round(rect["height"] + (height - inner[1]) * ratio)})
            time.sleep(0.3)

    def console_errors(self):
        try:
            return self.evaluate("window.zavErrors ?? []") or []
        except PageError as error:
            return [str(error)]

    def clear_errors(self):
        self.evaluate("(window.zavErrors ?? []).splice(0) && true")

    def screenshot(self, path):
        import base64
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(self._request("GET", self.session + "/screenshot")))

    def close(self):
        try:
            self._request("DELETE", self.session, timeout=15)
        except (PageError, AttributeError):
            pass
        stop(self.process, 15)
        self._log.close()
        self.x_server.close()
        shutil.rmtree(self.home, ignore_errors=True)
