#!/usr/bin/env python3
"""Writes, or checks, the third-party notices of a build that links other people's code in: the
Windows build (zav.exe, its zip and installer) or the web build (zav.js, zav.wasm and the page,
which has no Qt: qt_prefix is empty there).

    python3 scripts/notices.py write INPUTS.json NOTICES   writes the notices
    python3 scripts/notices.py check INPUTS.json NOTICES   fails, naming them, when the notices'
                                                           components differ from the build's
    python3 scripts/notices.py copy-qt SOURCE FOLDER        copies Qt's licence texts and
                                                           attributions (a static Qt's build)

What the build contains is read from the build itself, never listed by hand:
- the link map names every archive and object the linker took code from; Qt's bill of materials
  (an SPDX document Qt's build wrote) says which Qt module or plugin each of Qt's archives is and
  which third-party code is inside it;
- any other archive or object, and every data file compiled into the program (fonts,
  translations), belongs to a Debian package, whose copyright file is its notice;
- the installer's own code is NSIS's stub.
INPUTS.json (written by cmake/Notices.cmake) names them: kind, qt_prefix, link_map,
embedded_files, emscripten_cache, installer_stub.

Every licence text a component needs is copied in; a component without one stops the build with
its name.
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys

RULE = "=" * 78
ATTRIBUTION_ORIGIN = re.compile(r"Information extracted from:\s*/src_dir/qtbase/(\S+)\s*Entry index: (\d+)")
COMMON_LICENCE = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])")


def fail(message):
    sys.exit(f"notices.py: {message}")


def as_list(value):
    return value if isinstance(value, list) else [value]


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


class QtBill:
    """Qt's components as its bill of materials describes them."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.notices = prefix / "share" / "qt-notices"
        sboms = sorted((prefix / "sbom").glob("qtbase-*.spdx"))
        if not sboms:
            fail(f"Qt's bill of materials is missing from {prefix}/sbom (Qt built without -sbom?)")
        self.packages, self.files, self.depends = self._read(sboms[0])

    def _read(self, path):
        packages, files, depends = {}, {}, {}
        record, field, lines = None, None, None
        for line in path.read_text(encoding="utf-8").splitlines():
            if lines is not None:  # inside a multi-line <text> value
                lines.append(line)
                if line.endswith("</text>"):
                    record[field] = "\n".join(lines).removeprefix("<text>").removesuffix("</text>")
                    lines = None
                continue
            key, _, value = line.partition(": ")
            if key in ("PackageName", "FileName"):
                record = {key: value}
            elif key == "Relationship":
                subject, relation, target = value.split()
                if relation == "CONTAINS" and target in files:
                    files[target]["package"] = subject
                elif relation == "DEPENDS_ON":
                    depends.setdefault(subject, []).append(target)
            elif record is not None and key:
                if value.startswith("<text>") and not value.endswith("</text>"):
                    field, lines = key, [value]
                    continue
                record[key] = value.removeprefix("<text>").removesuffix("</text>")
                if key == "SPDXID":
                    (packages if "PackageName" in record else files)[value] = record
        return packages, {f["FileName"].removeprefix("./"): f for f in files.values()}, depends

    def components(self, path):
        """The components one of Qt's archives or objects brings: its module or plugin, and the
        third-party code Qt's build attributes to it."""
        relative = path.relative_to(self.prefix).as_posix()
        package_id = self._package_of(relative)
        if package_id is None:
            fail(f"{path} is linked in, but Qt's bill of materials does not name it")
        yield self._component(self.packages[package_id], relative)
        for dependency in self.depends.get(package_id, []):
            if "-qt-3rdparty-sources-" in dependency:
                yield self._component(self.packages[dependency], relative)

    def _package_of(self, relative):
        if relative in self.files:
            return self.files[relative].get("package")
        # A module's resources and a plugin's start-up code are objects installed beside the
        # archives, in a folder named after the target (objects-Release/Widgets_resources_1/…);
        # an internal module's archive is named after it (libQt6EntryPoint.a: EntryPointPrivate).
        names = {package["PackageName"]: spdx_id for spdx_id, package in self.packages.items()}
        target = re.search(r"/objects-[^/]+/([A-Za-z0-9]+)_", relative) or re.fullmatch(r"lib/libQt6([A-Za-z0-9]+)\.a", relative)
        if target is None:
            return None
        return names.get(target.group(1)) or names.get(target.group(1) + "Private")

    def _component(self, package, archive):
        origin = ATTRIBUTION_ORIGIN.search(package.get("PackageComment", ""))
        licence = package.get("PackageLicenseConcluded", "NOASSERTION")
        if not origin:  # a module or plugin of Qt's own
            name = f"Qt {package['PackageName']} {package.get('PackageVersion', '')}".strip()
            # The build is conveyed with Qt under the LGPL: a part of Qt offered under the GPL
            # alone would change that, and stops the build instead.
            choice = next((c for c in ("LGPL-3.0-only", "BSD-3-Clause") if c in licence), None)
            if choice is None:
                fail(f"{name} is offered under {licence}, none of which this build takes")
            texts = [] if choice == "LGPL-3.0-only" else [(self.notices / "LICENSES" / f"{choice}.txt").read_text(encoding="utf-8")]
            return Component(name, f"{licence} ({choice} here{'; its text is above' if not texts else ''})",
                             f"{archive}, from Qt", texts=texts)
        attribution_file = self.notices / origin.group(1)
        if not attribution_file.is_file():
            fail(f"{package['PackageName']} is inside {archive}, but its attribution {attribution_file} is missing")
        entry = as_list(json.loads(attribution_file.read_text(encoding="utf-8"), strict=False))[int(origin.group(2))]
        name = f"{entry['Name']} {entry.get('Version', '')}".strip()
        texts = [attribution_file.parent / file for file in as_list(entry.get("LicenseFile", []))]
        if not texts:  # licences named by their identifiers only: Qt's LICENSES folder has them
            identifiers = re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", ""))
            texts = [self.notices / "LICENSES" / f"{i}.txt" for i in identifiers if i not in ("OR", "AND", "WITH")]
        missing = [str(text) for text in texts if not text.is_file()]
        if not texts or missing:
            fail(f"no licence text for {name} (named by {attribution_file}): {', '.join(missing) or 'none named'}")
        return Component(name, f"{entry.get('License', '')} ({entry.get('LicenseId', licence)})",
                         f"{archive}, inside Qt ({entry.get('QtUsage', '').strip()})",
                         package.get("PackageCopyrightText", ""),
                         [text.read_text(encoding="utf-8", errors="replace") for text in texts])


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
    qt = QtBill(pathlib.Path(inputs["qt_prefix"])) if inputs.get("qt_prefix") else None
    emscripten_cache = inputs.get("emscripten_cache")
    components = {}
    debian_files = {}  # source package: {binary package: files}

    def owned_by(package, file):
        debian_files.setdefault(source_package(package), {}).setdefault(package, set()).add(file)

    # Archives first, so that a Qt plugin is named by its archive rather than by its resources.
    for path in sorted(linked_inputs(pathlib.Path(inputs["link_map"])), key=lambda p: (p.suffix != ".a", p)):
        if qt and path.is_relative_to(qt.prefix):
            for component in qt.components(path):
                components.setdefault(component.name, component)
        elif emscripten_cache and path.is_relative_to(emscripten_cache):
            owned_by("emscripten", path.name)  # built from emscripten's own sources
        else:
            owner = dpkg_query("-S", str(path))
            if owner is None:
                fail(f"{path} is linked in, but no Debian package or Qt component owns it")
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
    if inputs.get("installer_stub"):
        stub = pathlib.Path(inputs["installer_stub"])
        owner = dpkg_query("-S", str(stub))
        if owner is None:
            fail(f"the installer's stub {stub} belongs to no Debian package")
        component = debian_component({owner.split(":")[0]: {stub.name}})
        component.where = f"the installer only, whose own code is NSIS's stub: {component.where}"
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
    qt_source = sorted((pathlib.Path(inputs["qt_prefix"]) / "share" / "qt-source").glob("*.dsc"))
    if not qt_source:
        fail(f"Qt's source package is missing from {inputs['qt_prefix']}/share/qt-source")
    return f"""Third-party notices for ZAV {inputs['version']} (zav.exe, its zip and its installer)

ZAV's own code is under the MIT licence (LICENSE.txt). This build also carries the code of
others, each listed below as "Component:" with its licence and notice.

Qt's modules are used under the GNU Lesser General Public License v3.0: the source beside this
build lets whoever has it link zav.exe again with a changed Qt.

The complete source is distributed beside this build: ZAV's as its Debian source package,
zav_{inputs['version']}.dsc and zav_{inputs['version']}.tar.xz (the program, its build scripts, Qt's
configure options and ZAV's patches to Qt), Qt's as
Debian's source package {qt_source[0].name} with the two tarballs it names, and their
SHA-256 sums in SHA256SUMS. How to build it again with a changed Qt: docs/{kind}.md inside
ZAV's source.

The texts of the GNU Lesser General Public License v3.0 and the GNU General Public License v3.0,
under which Qt's modules and plugins are used, come first.
"""


def copy_qt_notices(source, notices):
    """Copies what a program linked with a static Qt must carry beside it: Qt's licence texts
    and, for each third-party component in Qt's SOURCE, its attribution (qt_attribution.json)
    with the licence files it names that the source has, in the same folders, under NOTICES.
    Writing a build's notices stops, naming it, at any licence file missing for a component the
    program contains."""
    shutil.copytree(source / "LICENSES", notices / "LICENSES")
    for attribution in sorted(source.glob("**/qt_attribution.json")):
        folder = attribution.parent
        copied = [attribution.name]
        # Some of Qt's attribution files hold tabs inside strings, which strict JSON refuses.
        entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            names = as_list(entry.get("LicenseFile", []))
            copied += [name for name in names if (folder / name).is_file()]
        for name in copied:
            target = notices / folder.relative_to(source) / name
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(folder / name, target)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "copy-qt":
        copy_qt_notices(pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]))
        return
    if len(sys.argv) != 4 or sys.argv[1] not in ("write", "check"):
        fail("usage: notices.py write|check INPUTS.json NOTICES, or notices.py copy-qt SOURCE FOLDER")
    command, inputs, notices_path = sys.argv[1], json.loads(pathlib.Path(sys.argv[2]).read_text()), pathlib.Path(sys.argv[3])
    components = build_components(inputs)
    if command == "write":
        parts = [header(inputs)]
        if inputs.get("qt_prefix"):
            licences = pathlib.Path(inputs["qt_prefix"]) / "share" / "qt-notices" / "LICENSES"
            parts += [(licences / name).read_text(encoding="utf-8") for name in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt")]
        parts += [component.notice() for component in components]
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
