"""The main window as every test finds and measures it, from main-window.env beside this file:
CAPTION, and CLIENT, the size of its client area below the menu bar."""
import shlex
from pathlib import Path

_values = dict(word.split("=", 1) for line in (Path(__file__).parent / "main-window.env").read_text().splitlines()
               if line and not line.startswith("#") for word in shlex.split(line))
CAPTION = _values["ZAV_MAIN_WINDOW_CAPTION"]
CLIENT = (int(_values["ZAV_MAIN_CLIENT_WIDTH"]), int(_values["ZAV_MAIN_CLIENT_HEIGHT"]))
