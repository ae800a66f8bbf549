#!/usr/bin/env python3
"""Serves the web build on this machine only (127.0.0.1), until Ctrl+C.

    python3 scripts/web/serve.py [PORT] [--directory FOLDER]

PORT defaults to 8000; 0 takes any free port. FOLDER defaults to build/web-page/ beside this
script's checkout. Prints the page's address on its first line.
"""
import argparse
import functools
import http.server
import pathlib
import sys

DEFAULT_PORT = 8000


def main():
    checkout = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description="Serves ZAV's web build on 127.0.0.1.")
    parser.add_argument("port", nargs="?", type=int, default=DEFAULT_PORT)
    parser.add_argument("--directory", default=str(checkout / "build" / "web-page"))
    arguments = parser.parse_args()

    folder = pathlib.Path(arguments.directory)
    if not (folder / "index.html").is_file():
        print(f"serve: {folder} holds no web build; build it with: bash scripts/web.sh", file=sys.stderr)
        return 1
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(folder))
    # Browsers compile zav.wasm while it downloads only when it comes as application/wasm.
    http.server.SimpleHTTPRequestHandler.extensions_map[".wasm"] = "application/wasm"
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), handler)
    except OSError as error:
        print(f"serve: cannot serve on 127.0.0.1 port {arguments.port}: {error.strerror}; "
              f"give another port: python3 scripts/web/serve.py PORT", file=sys.stderr)
        return 1
    print(f"ZAV is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
