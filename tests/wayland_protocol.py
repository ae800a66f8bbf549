"""What a program asked of the Wayland compositor, read from its WAYLAND_DEBUG=client log
(objects are written type@id by libwayland before 1.23, type#id since).

Prints, as JSON, each top-level window the program made: its title, app id, minimum and maximum
size, and the title the window it named as its parent had at that moment (null for none). A
window is recorded when it is destroyed or at the end of the log, with the last value it gave
each property.

    python3 wayland_protocol.py LOG
"""
import json
import re
import sys

REQUEST = re.compile(r'->\s*xdg_toplevel[@#](\d+)\.(\w+)\((.*)\)\s*$')


def arguments(text):
    return [part.strip().strip('"') for part in text.split(",")] if text else []


def main():
    live = {}
    made = []
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        for line in log:
            match = REQUEST.search(line)
            if not match:
                continue
            ident, request, args = int(match.group(1)), match.group(2), arguments(match.group(3))
            window = live.setdefault(ident, {"title": None, "app_id": None, "min_size": None,
                                             "max_size": None, "parent_title": None})
            if request == "set_title":
                window["title"] = args[0]
            elif request == "set_app_id":
                window["app_id"] = args[0]
            elif request in ("set_min_size", "set_max_size"):
                window[request[4:]] = [int(value) for value in args]
            elif request == "set_parent":
                # Object ids come back into use once a window goes: the parent is named by
                # the title it has now.
                parent = re.match(r'xdg_toplevel[@#](\d+)', args[0]) if args else None
                window["parent_title"] = live.get(int(parent.group(1)), {}).get("title") if parent else None
            elif request == "destroy":
                made.append(live.pop(ident))
    made.extend(live.values())
    print(json.dumps(made, ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
