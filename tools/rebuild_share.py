#!/usr/bin/env python3
"""Prints, for each header, the share of a build's objects that touching it rebuilds.

usage: rebuild_share.py BUILD_DIR HEADER...

Reads the dependency log of a finished build (`ninja -t deps`), so build every target first. A header
is named by the end of its path, whole folder names ("Game/GameEntity.h", "platform/engine/Json.h").
"""

import subprocess
import sys


def object_deps(build_dir):
    """object path -> the set of files it was compiled from."""
    text = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True,
                          check=True).stdout
    objects, current = {}, None
    for line in text.splitlines():
        if line and not line.startswith(" "):
            name = line.split(":", 1)[0]
            current = objects.setdefault(name, set()) if name.endswith(".o") else None
        elif current is not None and line.strip():
            current.add(line.strip())
    return objects


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    objects = object_deps(argv[1])
    if not objects:
        print("rebuild_share: no objects in the dependency log; build first", file=sys.stderr)
        return 1
    for header in argv[2:]:
        hits = sum(1 for deps in objects.values() if any(d == header or d.endswith("/" + header) for d in deps))
        print(f"{header:60} {hits:5}/{len(objects)} {100 * hits / len(objects):5.1f}%")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
