#!/usr/bin/env python3
"""Generates the data model's access layer from data/components/*.decl.

usage: gen_data_model.py DECL_DIR OUT_DIR     writes OUT_DIR/data/generated/...
       gen_data_model.py --list               prints the generated paths, one a line

Fails (exit status 1, message on stderr) when a declaration is malformed or when a context's slot order
or event order differs from the lists in contexts.decl. Files whose content is unchanged are not
rewritten, so a declaration change rebuilds only what it touches.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import context as ctx  # noqa: E402
from datagen import events, records  # noqa: E402
from datagen.model import CONTEXT_ORDER, DeclError, build_model  # noqa: E402

_PER_CONTEXT = {
    "Listeners.h": ctx.listeners_header,
    "ComponentsLookup.h": ctx.lookup_header,
    "ComponentsLookup.cpp": ctx.lookup_source,
    "Matcher.h": ctx.matcher_header,
    "Matcher.cpp": ctx.matcher_source,
    "Entity.h": ctx.entity_header,
    "Entity.cpp": ctx.entity_source,
    "Context.h": ctx.context_header,
    "Context.cpp": ctx.context_source,
    "EventSystems.h": events.events_header,
    "EventSystems.cpp": events.events_source,
}
_SHARED = ["Components.h", "SharedEntityInterfaces.h", "ComponentReaders.h", "ComponentReaders.cpp"]


def generated_paths():
    paths = [f"data/generated/{name}" for name in _SHARED]
    for name in CONTEXT_ORDER:
        paths += [f"data/generated/{name}/{name}{suffix}" for suffix in _PER_CONTEXT]
    return paths


def render(decl_dir):
    comps, contexts = build_model(decl_dir)
    listener_lists = [c for context in contexts for c in context.slots if c.listener_of]
    readers_src = records.readers_source(comps + listener_lists)
    listeners_includes = "".join(ctx.include(c, "Listeners") for c in contexts)
    readers_src = readers_src.replace('#include "data/generated/Components.h"\n',
                                      '#include "data/generated/Components.h"\n' + listeners_includes, 1)
    files = {
        "data/generated/Components.h": records.components_header(comps, contexts),
        "data/generated/SharedEntityInterfaces.h": records.shared_interfaces_header(comps),
        "data/generated/ComponentReaders.h": records.readers_header(comps + listener_lists),
        "data/generated/ComponentReaders.cpp": readers_src,
    }
    for context in contexts:
        for suffix, emit in _PER_CONTEXT.items():
            files[f"data/generated/{context.name}/{context.name}{suffix}"] = emit(context)
    return files


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(generated_paths()))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    decl_dir, out_dir = argv[1], argv[2]
    try:
        files = render(decl_dir)
    except DeclError as e:
        print(f"gen_data_model: {e}", file=sys.stderr)
        return 1
    assert sorted(files) == sorted(generated_paths())
    for rel, text in files.items():
        write_if_changed(os.path.join(out_dir, rel), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
