"""Checks a download's third-party notices against what such a download is known to contain,
listed here by hand and apart from the build's own reading of its link map: a component that
reading misses is missed here only if it is also missing from this table.

    python3 tests/notices_inside.py web NOTICES
    python3 tests/notices_inside.py windows NOTICES ZIP    (the build's notices, and those in the zip;
                                                           the installer package's are the build's bytes,
                                                           which its own test checks)

Each row: what must be named, and a pattern the notices must hold for it (in a component's name,
its "Inside:" line or its licence text).
"""
import re
import sys
import zipfile

REQUIRED = {
    # What emscripten compiles into every program: its C and C++ runtime and its JavaScript glue.
    "web": [
        ("musl, emscripten's C library", r"Inside: .*\blibc(_optz)?\.a\b"),
        ("libc++", r"Inside: .*\blibc\+\+(-noexcept)?\.a\b"),
        ("libc++abi", r"Inside: .*\blibc\+\+abi(-noexcept)?\.a\b"),
        ("compiler-rt", r"Inside: .*\blibcompiler_rt\.a\b"),
        ("dlmalloc", r"Inside: .*\blibdlmalloc\.a\b"),
        ("the JavaScript glue", r"Inside: .*JavaScript glue in zav\.js"),
        ("emscripten's copyright file", r"Upstream-Name: emscripten"),
        ("musl's licence", r"(?i)\bmusl\b"),
        ("LLVM's licence (libc++, libc++abi, compiler-rt)", r"Apache License.*\n?.*LLVM Exceptions|LLVM-exception"),
    ],
    # A native Windows program built by MinGW-w64, linked statically (the installer package around
    # it adds nothing of anyone else's).
    "windows": [
        ("ZAV's own licence, MIT", r"(?s)\AThird-party notices.*\bMIT\b"),
        ("the MinGW-w64 runtime", r"(?i)Component: .*mingw-w64"),
        ("the MinGW-w64 C runtime's start-up code", r"Inside: .*\bcrt2u?\.o\b"),
        ("the GCC runtime's libgcc", r"Inside: .*\blibgcc\.a\b"),
        ("the GCC runtime's libstdc++", r"Inside: .*\blibstdc\+\+\.a\b"),
        ("the GCC runtime library exception", r"GCC RUNTIME LIBRARY EXCEPTION|GCC Runtime Library Exception"),
    ],
}


def missing(kind, text):
    return [what for what, pattern in REQUIRED[kind] if not re.search(pattern, text)]


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in REQUIRED:
        sys.exit("usage: notices_inside.py web|windows NOTICES [NOTICES ...]")
    kind, files = sys.argv[1], sys.argv[2:]
    failed = 0
    for path in files:
        if path.endswith(".zip"):
            with zipfile.ZipFile(path) as download:
                name = next(n for n in download.namelist() if n.endswith("THIRD-PARTY-NOTICES.txt"))
                text = download.read(name).decode("utf-8")
        else:
            with open(path, encoding="utf-8") as notices:
                text = notices.read()
        absent = missing(kind, text)
        for what in absent:
            print(f"FAIL: {path} does not name {what}")
        if not absent:
            print(f"ok: {path} names all {len(REQUIRED[kind])} things a {kind} download holds")
        failed += bool(absent)
    print(f"{len(files) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
