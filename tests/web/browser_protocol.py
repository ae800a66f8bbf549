"""What the browser clients share: bounded waits, and a protocol of numbered JSON commands, each
answered by a message with its number, every other message an event (Chromium's DevTools
protocol, WebDriver BiDi). Every wait has a limit and raises PageError saying what it waited for.
"""
import json
import subprocess
import threading
import time


class PageError(Exception):
    pass


def wait_until(what, seconds, probe, interval=0.1):
    """Calls probe until it gives something other than None; raises PageError after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            raise PageError(f"{what}: not there after {seconds} s")
        time.sleep(interval)


def stop(process, seconds=10):
    """Ends a program the tests started: asked first, then killed; waits a bounded time."""
    process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=seconds)


class ProtocolClient:
    """One connection to a browser: commands sent with a number, their answers matched to them by
    a reader thread, the browser's events kept in order. A client gives the browser's name, and
    how messages are written and read (`_write`, `_messages`: JSON texts until the connection
    closes) and what the browser last said of itself (`messages`)."""
    browser_name = ""

    def _start_reading(self):
        self._next_id = 0
        self._answers = {}
        self._answered = threading.Condition()
        self.events = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for text in self._messages():
            message = json.loads(text)
            with self._answered:
                if "id" in message:
                    self._answers[message["id"]] = message
                    self._answered.notify_all()
                else:
                    self.events.append(message)
        # The connection closed: every command still waiting fails.
        with self._answered:
            self._answers[None] = "closed"
            self._answered.notify_all()

    def _command(self, method, timeout, **fields):
        """Sends a command and returns the browser's answer to it, whatever it says."""
        with self._answered:
            self._next_id += 1
            number = self._next_id
        self._write(json.dumps({"id": number, "method": method, **fields}))
        with self._answered:
            if not self._answered.wait_for(lambda: number in self._answers or None in self._answers, timeout):
                raise PageError(f"{self.browser_name} did not answer {method} within {timeout} s")
            if number not in self._answers:
                raise PageError(f"{self.browser_name} closed its connection before answering {method}: "
                                f"{self.messages()}")
            return self._answers.pop(number)
