#!/usr/bin/env python3
"""Checks that each module includes only the modules it may.

What each module may include is written once, in the fenced block of docs/ARCHITECTURE.md
that opens with ```includes: a line per module, "name: the modules it may include". A module
is a folder of src/ (src/platform/win32/ belongs to platform) or resources/. An include
"folder/name.h" belongs to the module of that folder, a bare "name.h" to resources/ when the
file is there (or made there from name.h.in); anything else is unknown and fails too. The
platform's interface is its headers, src/platform/*.h; src/platform/win32/ implements them,
and no file outside it includes a file of that implementation.
Angle-bracket includes are the system's and are not checked here.

Usage: check-includes.py [--root DIR]. Prints one line per fault; exit status 0 when there
is none, 1 when there are faults, 2 when the rows cannot be read.
"""
import argparse
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".cpp", ".rc", ".in"}
IMPLEMENTATION = "platform/win32/"


class RulesError(Exception):
    pass


def read_rules(architecture):
    """The rows of the ```includes block: {module: set of modules it may include}."""
    rows = None
    for number, line in enumerate(architecture.read_text().splitlines(), 1):
        stripped = line.strip()
        if rows is None:
            if stripped == "```includes":
                rows = {}
            continue
        if stripped.startswith("```"):
            return rows
        if not stripped:
            continue
        name, colon, allowed = stripped.partition(":")
        name = name.strip()
        if not colon or not re.fullmatch(r"[a-z0-9_]+", name):
            raise RulesError(f"{architecture}:{number}: not a row \"module: modules\": {line!r}")
        if name in rows:
            raise RulesError(f"{architecture}:{number}: a second row for {name}")
        rows[name] = set(allowed.split())
    if rows is None:
        raise RulesError(f"{architecture}: no ```includes block")
    raise RulesError(f"{architecture}: the ```includes block is not closed")


def module_of(path, root):
    """The module a source file belongs to, or None for a file outside the modules."""
    relative = path.relative_to(root).parts
    if relative[0] == "resources":
        return "resources"
    if relative[0] == "src" and len(relative) > 2:
        return relative[1]
    return None


def included_module(name, root):
    folder, slash, _ = name.partition("/")
    if slash:
        return folder
    resources = root / "resources"
    if (resources / name).is_file() or (resources / (name + ".in")).is_file():
        return "resources"
    return None


def check(root):
    rules = read_rules(root / "docs" / "ARCHITECTURE.md")
    faults = []
    for name in sorted(rules):
        for other in sorted(rules[name] - set(rules)):
            faults.append(f"docs/ARCHITECTURE.md: the row of {name} names {other}, which is no module")
    modules = {p.name for p in (root / "src").iterdir() if p.is_dir()} | {"resources"}
    for name in sorted(modules - set(rules)):
        faults.append(f"docs/ARCHITECTURE.md: no row for the module {name}")
    files = [p for folder in ("src", "resources") for p in sorted((root / folder).rglob("*"))
             if p.is_file() and p.suffix in SOURCES]
    for path in files:
        module = module_of(path, root)
        if module is None or module not in rules:
            continue
        shown = path.relative_to(root)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            if name.startswith(IMPLEMENTATION) and not path.is_relative_to(root / "src" / IMPLEMENTATION):
                faults.append(f"{shown}:{number}: includes \"{name}\", the platform's implementation: "
                              "only src/platform/win32 may; others include the headers of src/platform")
                continue
            target = included_module(name, root)
            if target is None or target not in modules:
                faults.append(f"{shown}:{number}: includes \"{name}\", which is in no module")
            elif target != module and target not in rules[module]:
                faults.append(f"{shown}:{number}: {module} may not include {target} (\"{name}\")")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[1])
    args = parser.parse_args()
    try:
        faults = check(args.root.resolve())
    except RulesError as error:
        print(error)
        return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
