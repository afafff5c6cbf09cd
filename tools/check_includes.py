#!/usr/bin/env python3
"""Fails when a source file includes a folder its library does not link.

Each source folder with a CMakeLists.txt is one target (quarnel_library(<name> ... DEPS ...), or an
executable with target_link_libraries). A file may include its own folder and the folders of every target
its target links, directly or through those targets' own DEPS: the allowed edges are the build's.
tests/ and bench/ may include anything, so they are not checked.

    check_includes.py [ROOT]
"""

import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
UNCHECKED_TOPS = {"tests", "bench"}

LIBRARY = re.compile(r"\bquarnel_library\(\s*(\w+)([^)]*)\)", re.S)
EXECUTABLE = re.compile(r"\badd_executable\(\s*([\w-]+)")
ALIAS = re.compile(r"\badd_library\(\s*([\w:-]+)\s+ALIAS\s+([\w:-]+)\s*\)")
LINKS = re.compile(r"\btarget_link_libraries\(\s*([\w-]+)([^)]*)\)", re.S)
DEPS = re.compile(r"\bDEPS\b(.*)", re.S)


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_targets(root):
    """folder -> the targets it defines, target -> the targets it links, alias -> target."""
    folders, links, aliases = {}, {}, {}
    for cmake in sorted(root.rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(root).as_posix()
        if folder == "." or folder.split("/")[0] in UNCHECKED_TOPS:
            continue
        text = strip_comments(cmake.read_text(encoding="utf-8"))
        for match in LIBRARY.finditer(text):
            target = "quarnel_" + match.group(1)
            deps = DEPS.search(match.group(2))
            folders.setdefault(folder, []).append(target)
            links.setdefault(target, set()).update(deps.group(1).split() if deps else [])
        for match in EXECUTABLE.finditer(text):
            folders.setdefault(folder, []).append(match.group(1))
            links.setdefault(match.group(1), set())
        for match in LINKS.finditer(text):
            words = [w for w in match.group(2).split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
            links.setdefault(match.group(1), set()).update(words)
        for match in ALIAS.finditer(text):
            aliases[match.group(1)] = match.group(2)
    return folders, links, aliases


def allowed_folders(root):
    """folder -> the folders its files may include (itself and the folders of everything it links)."""
    folders, links, aliases = read_targets(root)
    folder_of_target = {t: f for f, targets in folders.items() for t in targets}

    allowed = {}
    for folder, targets in folders.items():
        reached = set()
        for target in targets:
            reached |= linked_targets(target, links, aliases)
        allowed[folder] = {folder} | {folder_of_target[t] for t in reached if t in folder_of_target}
    return allowed


def linked_targets(target, links, aliases):
    """target and every target it links, directly or through their links (aliases resolved)."""
    seen, stack = set(), [target]
    while stack:
        current = stack.pop()
        current = aliases.get(current, current)
        if current in seen:
            continue
        seen.add(current)
        stack.extend(links.get(current, ()))
    return seen


def folder_of(path, folders):
    """The folder of the table that holds a repository path: the longest one."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def violations(root):
    allowed = allowed_folders(root)
    # Includes name paths from the repository root; one that names no target's folder ("Foo.h" beside the
    # file, a library's header) is not checked.
    tops = sorted({folder.split("/")[0] for folder in allowed})
    files = (path for top in tops if (root / top).is_dir() for path in sorted((root / top).rglob("*")))
    for path in files:
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        own = folder_of(relative, allowed)
        if own is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1), allowed)
            if target is not None and target not in allowed[own]:
                yield f"{relative}:{number}: includes {match.group(1)}, but {own} does not link {target}"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    if not (root / "platform").is_dir() or not (root / "runtime").is_dir():
        print(f"{root} is not the repository root", file=sys.stderr)
        return 2
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the build's dependencies; a folder may include what its "
              "target links (the DEPS in its CMakeLists.txt)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
