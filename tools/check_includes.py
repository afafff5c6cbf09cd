#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own.

Each source folder may include itself and the folders its row names, and whatever those may include.
tests/, bench/ and tools/ may include anything, so they are not checked.

    check_includes.py [ROOT]
"""

import re
import sys
from pathlib import Path

# folder -> the folders directly below it (what it may include).
BELOW = {
    "platform": [],
    "data": ["platform"],
    "config": ["data"],
    "runtime/blueprints": ["config"],
    "runtime/save": ["config"],
    "runtime/core": ["runtime/blueprints"],
    "runtime/shared": ["runtime/core"],
    "runtime/audio": ["runtime/core", "runtime/save"],
    "runtime/effects": ["runtime/core", "runtime/shared"],
    "runtime/debug": ["config"],
    "runtime/view": ["runtime/core"],
    "runtime/services": ["runtime/view"],
    "runtime/transform": ["runtime/core"],
    "runtime/lifetime": ["runtime/transform"],
    "runtime/composers": ["runtime/transform"],
    "runtime/scenes": ["runtime/core"],
    "runtime/roots": [
        "runtime/shared", "runtime/audio", "runtime/effects", "runtime/debug", "runtime/services",
        "runtime/lifetime", "runtime/composers", "runtime/scenes",
    ],
    # The areas stand on the runtime in one line: enemies carry combat's weapons, and the arenas spawn
    # enemies through the AI's catalogue.
    "combat": ["runtime/roots"],
    "ai": ["combat"],
    "levels": ["ai"],
    "meta": ["levels", "combat", "ai"],
    "services": ["meta"],
    "app": ["services"],
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The row a repository path belongs to: the longest folder of the table that holds it."""
    best = None
    for folder in BELOW:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed_from(folder):
    """The folder itself and everything below it."""
    seen = {folder}
    stack = [folder]
    while stack:
        for below in BELOW[stack.pop()]:
            if below not in seen:
                seen.add(below)
                stack.append(below)
    return seen


def violations(root):
    allowed = {folder: allowed_from(folder) for folder in BELOW}
    # Includes name paths from the repository root; one that names no folder of the table ("Foo.h" beside
    # the file, a library's header) is not checked.
    tops = sorted({folder.split("/")[0] for folder in BELOW})
    files = (path for top in tops if (root / top).is_dir() for path in sorted((root / top).rglob("*")))
    for path in files:
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        own = folder_of(relative)
        if own is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target is not None and target not in allowed[own]:
                yield f"{relative}:{number}: includes {match.group(1)}, but {own} stands below {target}"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    if not (root / "platform").is_dir() or not (root / "runtime").is_dir():
        print(f"{root} is not the repository root", file=sys.stderr)
        return 2
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) point up; the allowed directions are the table in {Path(__file__).name}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
