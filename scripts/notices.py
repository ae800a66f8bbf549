#!/usr/bin/env python3
"""Writes the third-party notices of a build that carries other people's code linked in: the
Windows build (zav.exe, its zip and installer) or the web build (zav.wasm and its page).

    python3 scripts/notices.py windows|web QT_PREFIX OUTPUT

The texts are taken from where that code comes from: Qt's licences and the attributions of the
components inside Qt from the Qt that the build links (its build copied them from Qt's source,
scripts/lib/qt-from-source.sh), the runtimes' and fonts' from their Debian packages' copyright
files. Nothing is written by hand but the headings.
"""
import json
import pathlib
import subprocess
import sys

RULE = "=" * 78

# Components of Qt's source that neither build compiles in: other platforms, and features
# left out of Qt (Vulkan, JPEG, network, Markdown).
NOT_BUILT = {"android", "gradle", "xcb", "VulkanMemoryAllocator", "libjpeg", "libpsl", "md4c"}
NOT_BUILT_BY = {"windows": {"wasm"}, "web": {"D3D12MemoryAllocator"}}

# The Debian packages whose code each build links in besides Qt, and what each brings.
RUNTIMES = {
    "windows": [("gcc-mingw-w64-base", "the GCC runtime: libstdc++ and libgcc (MinGW-w64 GCC)"),
                ("mingw-w64-common", "the MinGW-w64 runtime and winpthreads")],
    "web": [("emscripten", "Emscripten's runtime: musl libc, libc++, libc++abi, compiler-rt and the JavaScript glue in zav.js"),
            ("fonts-liberation", "the Liberation Sans fonts, unmodified, inside zav.wasm")],
}


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout


def as_list(value):
    return value if isinstance(value, list) else [value]


def qt_components(notices, kind):
    """(folder, attribution) for each third-party component inside Qt that this build has."""
    skip = NOT_BUILT | NOT_BUILT_BY[kind]
    for path in sorted(notices.glob("src/**/qt_attribution.json")):
        if skip & set(path.relative_to(notices).parts):
            continue
        # Some of Qt's attribution files hold tabs inside strings, which strict JSON refuses.
        for entry in as_list(json.loads(path.read_text(encoding="utf-8"), strict=False)):
            yield path.parent, entry


def main():
    kind, qt_prefix, output = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    notices = qt_prefix / "share" / "qt-notices"
    if kind not in RUNTIMES or not notices.is_dir():
        sys.exit(f"usage: notices.py windows|web QT_PREFIX OUTPUT (with Qt's notices in {notices})")
    qt_version = package_version("qt6-base-dev")
    what = {"windows": "zav.exe, its zip and its installer", "web": "the web page: zav.js and zav.wasm"}[kind]
    whole = {"windows": "", "web": """
Qt's web platform plugin, linked into zav.wasm, is licensed under the GNU General Public License
v3.0 only, so zav.js and zav.wasm are conveyed as a whole under GPL-3.0-only, whose text follows;
ZAV's own code in them stays under the MIT licence, which allows this.
"""}[kind]
    qt_licence = {
        "windows": "GNU Lesser General Public License v3.0 only (LGPL-3.0-only), whose text follows,\n"
                   "with the GNU General Public License v3.0 it builds on.",
        "web": "Qt Core, Qt Gui and Qt Widgets: GNU Lesser General Public License v3.0 only\n"
               "(LGPL-3.0-only); Qt's web platform plugin (src/plugins/platforms/wasm): GNU General\n"
               "Public License v3.0 only (GPL-3.0-only, with LicenseRef-Qt-Commercial as the other\n"
               "choice its files offer). Both texts follow.",
    }[kind]
    parts = [f"""Third-party notices for ZAV ({what})

ZAV's own code is under the MIT licence (LICENSE). This build also carries the code of
others, linked into the program. Each is listed below with its licence.
{whole}
{RULE}
Qt {qt_version.split('+')[0]} (Qt Core, Qt Gui, Qt Widgets and their platform plugins)
Licence: {qt_licence}
Source: Debian's qt6-base source package, version {qt_version}
(apt-get source qt6-base={qt_version}) with Debian's patch series applied, less what ZAV's
scripts/qt-patches/left-out-of-debian-series names, then ZAV's own patches in
scripts/qt-patches/{kind}/, built with the options in ZAV's scripts/lib/qt-from-source.sh and
scripts/{kind}/build-qt.sh. ZAV links Qt statically; to link it with another Qt, build ZAV
from its source, which is free to use under the MIT licence, with that Qt.
{RULE}
"""]
    for licence in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        parts.append((notices / "LICENSES" / licence).read_text(encoding="utf-8"))
    for folder, entry in qt_components(notices, kind):
        heading = f"{entry['Name']} {entry.get('Version', '')}".strip()
        copyright_lines = "\n".join(as_list(entry.get("Copyright", "")))
        parts.append(f"\n{RULE}\n{heading}, inside Qt ({entry.get('QtUsage', '').strip()})\n"
                     f"Licence: {entry.get('License', '')} ({entry.get('LicenseId', '')})\n{copyright_lines}\n{RULE}\n")
        texts = [folder / name for name in as_list(entry.get("LicenseFile", [])) if (folder / name).is_file()]
        if not texts:  # the licences named by their identifiers, from Qt's LICENSES folder
            identifiers = entry.get("LicenseId", "").replace("(", " ").replace(")", " ").split()
            texts = [notices / "LICENSES" / f"{i}.txt" for i in identifiers if (notices / "LICENSES" / f"{i}.txt").is_file()]
        if not texts:
            sys.exit(f"notices.py: no licence text for {heading} in {folder}")
        parts.extend(text.read_text(encoding="utf-8", errors="replace") for text in texts)
    for package, brings in RUNTIMES[kind]:
        copyright_file = pathlib.Path("/usr/share/doc") / package / "copyright"
        parts.append(f"\n{RULE}\n{brings}\nFrom Debian's package {package}, version {package_version(package)};"
                     f" its copyright file follows.\n{RULE}\n")
        parts.append(copyright_file.read_text(encoding="utf-8", errors="replace"))
    output.write_text("\n".join(parts), encoding="utf-8")


if __name__ == "__main__":
    main()
