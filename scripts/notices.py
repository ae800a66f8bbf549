#!/usr/bin/env python3
"""Writes, or checks, the third-party notices of a build that links other people's code in: the
Windows build (zav.exe, its zip and its installer package) or the web build (zav.js, zav.wasm and the page).

    python3 scripts/notices.py write INPUTS.json NOTICES   writes the notices
    python3 scripts/notices.py check INPUTS.json NOTICES   fails, naming them, when the notices'
                                                           components differ from the build's

What the build contains is read from the build itself, never listed by hand:
- the link map names every archive and object the linker took code from; each of them, and every
  data file compiled into the program, belongs to a Debian package, whose copyright file is its
  notice (emscripten's runtime is built into emscripten's cache from emscripten's own sources);
INPUTS.json (written by cmake/Notices.cmake) names them: kind, link_map, embedded_files,
emscripten_cache. The Windows installer package adds no code or picture of anyone else's: its
one dialog is ZAV's own (data/windows/licence-dialog).

Every licence text a component needs is copied in; a component without one stops the build with
its name.
"""
import json
import pathlib
import re
import subprocess
import sys

RULE = "=" * 78
COMMON_LICENCE = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])")


def fail(message):
    sys.exit(f"notices.py: {message}")


class Component:
    """One piece of other people's code inside the build, with what its notice says."""

    def __init__(self, name, licence, where, copyright_text="", texts=()):
        self.name, self.licence, self.where = name, licence, where
        self.copyright_text, self.texts = copyright_text, list(texts)

    def notice(self):
        lines = [f"Component: {self.name}", f"Inside: {self.where}", f"Licence: {self.licence}"]
        if self.copyright_text:
            lines.append(self.copyright_text)
        return "\n".join(["", RULE, *lines, RULE, *self.texts])


def linked_inputs(link_map):
    """The absolute paths of the archives the linker took members from, and of the objects it
    linked, as the map names them."""
    text = link_map.read_text(encoding="utf-8", errors="replace")
    archives = {pathlib.Path(p).resolve() for p in re.findall(r"(?:^|\s)(/[^\s()]+?\.a)\(", text, re.M)}
    objects = {pathlib.Path(p).resolve() for p in re.findall(r"(?:^|\s)(/[^\s()]+?\.(?:o|obj))(?=[\s:]|$)", text, re.M)}
    return archives | objects


def dpkg_query(*arguments):
    result = subprocess.run(["dpkg-query", *arguments], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def debian_component(files_by_package):
    """The code or data of one Debian source package inside the build, from the binary packages
    that own those files: the copyright file of the first is the notice, with the full text of
    every common licence it points to."""
    package = sorted(files_by_package)[0]
    source, version = dpkg_query("-W", "-f=${source:Package} ${Version}", package).split()
    copyright_file = pathlib.Path("/usr/share/doc") / package / "copyright"
    if not copyright_file.is_file():
        fail(f"the copyright file of {package} is missing: {copyright_file}")
    copyright_text = copyright_file.read_text(encoding="utf-8", errors="replace")
    texts = [copyright_text]
    for name in sorted(set(COMMON_LICENCE.findall(copyright_text))):
        licence_file = pathlib.Path("/usr/share/common-licenses") / name
        if not licence_file.is_file():
            fail(f"{copyright_file} points to {licence_file}, which is missing")
        texts.append(f"\n--- {licence_file} ---\n" + licence_file.read_text(encoding="utf-8"))
    where = "; ".join(f"{', '.join(sorted(files))} (Debian package {binary})"
                      for binary, files in sorted(files_by_package.items()))
    return Component(f"Debian's {source} {version}", "as its copyright file says, below", where, texts=texts)


def source_package(package):
    return dpkg_query("-W", "-f=${source:Package}", package)


def build_components(inputs):
    """Every component inside the build, in a stable order, once each."""
    emscripten_cache = inputs.get("emscripten_cache")
    components = {}
    debian_files = {}  # source package: {binary package: files}

    def owned_by(package, file):
        debian_files.setdefault(source_package(package), {}).setdefault(package, set()).add(file)

    for path in sorted(linked_inputs(pathlib.Path(inputs["link_map"]))):
        if emscripten_cache and path.is_relative_to(emscripten_cache):
            owned_by("emscripten", path.name)  # built from emscripten's own sources
        else:
            owner = dpkg_query("-S", str(path))
            if owner is None:
                fail(f"{path} is linked in, but no Debian package owns it")
            owned_by(owner.split(":")[0], path.name)
    if emscripten_cache:  # emscripten writes zav.js from its own JavaScript library
        owned_by("emscripten", "the JavaScript glue in zav.js")
    for file in inputs.get("embedded_files", []):
        owner = dpkg_query("-S", str(pathlib.Path(file).resolve()))
        if owner is None:
            fail(f"{file} is compiled into the program, but no Debian package owns it")
        owned_by(owner.split(":")[0], pathlib.Path(file).name + " (compiled in)")
    for _, files_by_package in sorted(debian_files.items()):
        component = debian_component(files_by_package)
        components.setdefault(component.name, component)
    return list(components.values())


def header(inputs):
    kind = inputs["kind"]
    if kind == "web":
        return f"""Third-party notices for ZAV {inputs['version']} (the web page: its HTML, CSS and
JavaScript, zav.js and zav.wasm, and its pictures)

The page, ZAV's own code and pictures, is under the MIT licence (LICENSE.txt). zav.js and zav.wasm
also carry the runtime that Debian's emscripten compiles into every program, listed below as
"Component:" with its notice. The page carries no font.

ZAV's complete source is distributed beside the page as its Debian source package,
zav_{inputs['version']}.dsc and zav_{inputs['version']}.tar.xz, with their SHA-256 sums in SHA256SUMS.
How to build it again: docs/web.md inside it.
"""
    return f"""Third-party notices for ZAV {inputs['version']} (zav.exe, its zip and its installer package)

zav.exe is ZAV's own code, under the MIT licence (LICENSE.txt), linked with the start-up code and
runtime that Debian's MinGW-w64 puts into every Windows program it builds: the MinGW-w64 runtime
(its C runtime start-up code and the import libraries of Windows's own DLLs) and the GCC runtime
(libgcc and libstdc++), which GCC's Runtime Library
Exception lets a program carry under the program's own licence. The installer package adds
nothing of anyone else's. Each is listed below as "Component:" with its notice, as Debian's copyright file of
the package it comes from gives it.

ZAV's complete source is distributed beside this build as its Debian source package,
zav_{inputs['version']}.dsc and zav_{inputs['version']}.tar.xz, with their SHA-256 sums in SHA256SUMS.
How to build it again: docs/{kind}.md inside it.
"""


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("write", "check"):
        fail("usage: notices.py write|check INPUTS.json NOTICES")
    command, inputs, notices_path = sys.argv[1], json.loads(pathlib.Path(sys.argv[2]).read_text()), pathlib.Path(sys.argv[3])
    components = build_components(inputs)
    if command == "write":
        parts = [header(inputs), *(component.notice() for component in components)]
        notices_path.write_text("\n".join(parts), encoding="utf-8")
        return
    written = notices_path.read_text(encoding="utf-8")
    listed = re.findall(r"^Component: (.*)$", written, re.M)
    inside = [component.name for component in components]
    not_listed = [name for name in inside if name not in listed]
    not_inside = [name for name in listed if name not in inside]
    for name in not_listed:
        print(f"FAIL: {notices_path} does not list {name}, which the build contains")
    for name in not_inside:
        print(f"FAIL: {notices_path} lists {name}, which the build does not contain")
    # Each component's notice carries every licence text it needs, as the files on this machine
    # have them now: a text dropped or cut short on the way, or since changed, shows here.
    blocks = dict(re.findall(rf"^Component: (.*?)$(.*?)(?=\n{RULE}\nComponent: |\Z)", written, re.M | re.S))
    missing_text = [(component.name, text.strip().splitlines()[0] if text.strip() else "(empty)")
                    for component in components if component.name in blocks
                    for text in component.texts if text not in blocks[component.name]]
    for name, first_line in missing_text:
        print(f"FAIL: the notice of {name} in {notices_path} lacks a licence text (it begins {first_line!r})")
    if not_listed or not_inside or missing_text:
        sys.exit(1)
    print(f"notices: the {len(inside)} components of {notices_path} are those the build contains, "
          "each with every licence text it needs")


if __name__ == "__main__":
    main()
