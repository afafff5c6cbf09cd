#!/usr/bin/env python3
"""Generates the data model's access layer from data/components/*.decl.

usage: gen_data_model.py DECL_DIR OUT_DIR     writes OUT_DIR/data/generated/...
       gen_data_model.py --list DECL_DIR      prints the generated paths, one a line

Each context gets its own headers (entity, context, matchers, index table, and <Name>.h that holds them all),
so code includes only the contexts it uses. The records are one header per declaration file, and the
context classes need only their declarations, so a record change rebuilds only the code that reads it. The
field registrations with the type registry (which blueprints and saves read through) are one source per
declaration file, so that no generated file dominates the build.

Fails (exit status 1, message on stderr) when a declaration is malformed or when a context's slot order
or event order differs from the lists in contexts.decl. Files whose content is unchanged are not
rewritten, so a declaration change rebuilds only what it touches; files an earlier layout made are removed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import context as ctx  # noqa: E402
from datagen import events, records  # noqa: E402
from datagen.model import CONTEXT_ORDER, DeclError, build_model, component_files  # noqa: E402

_PER_CONTEXT = {
    ".h": ctx.context_umbrella,
    "Listeners.h": ctx.listeners_header,
    "ComponentsLookup.h": ctx.lookup_header,
    "ComponentsLookup.cpp": ctx.lookup_source,
    "Matcher.h": ctx.matcher_header,
    "Matcher.cpp": ctx.matcher_source,
    "Entity.h": ctx.entity_header,
    "Context.h": ctx.context_header,
    "Context.cpp": ctx.context_source,
    "EventSystems.h": events.events_header,
    "EventSystems.cpp": events.events_source,
}
_SHARED = ["Components.h", "RecordDeclarations.h", "SharedEntityConcepts.h", "RecordTypes.h", "RecordTypes.cpp"]
# Also per context, made from the whole model: the context's own records.
_RECORDS = "Components.h"


def type_parts(decl_dir, comps, contexts):
    """The field registration sources: (name, records) per part of each declaration file."""
    listener_lists = [c for context in contexts for c in context.slots if c.listener_of]
    parts = []
    for stem in component_files(decl_dir):
        declared = [c for c in comps + listener_lists if c.decl == stem]
        parts += records.type_parts(stem, declared)
    return parts


def generated_paths(decl_dir):
    comps, contexts = build_model(decl_dir)
    paths = [f"data/generated/{name}" for name in _SHARED]
    paths += [records.decl_header_path(stem) for stem in component_files(decl_dir)]
    paths += [records.types_path(name) for name, _ in type_parts(decl_dir, comps, contexts)]
    for context in contexts:
        suffixes = [_RECORDS, *_PER_CONTEXT, *ctx.entity_source_suffixes(context)]
        paths += [f"data/generated/{context.name}/{context.name}{suffix}" for suffix in suffixes]
    return paths


def render(decl_dir):
    comps, contexts = build_model(decl_dir)
    parts = type_parts(decl_dir, comps, contexts)
    names = [name for name, _ in parts]
    files = {
        "data/generated/Components.h": records.components_header(contexts),
        records.DECLARATIONS: records.declarations_header(comps, contexts),
        "data/generated/SharedEntityConcepts.h": records.shared_concepts_header(comps),
        "data/generated/RecordTypes.h": records.record_types_header(names),
        "data/generated/RecordTypes.cpp": records.record_types_source(names),
    }
    for stem in component_files(decl_dir):
        files[records.decl_header_path(stem)] = records.decl_header(stem, comps)
    for name, declared in parts:
        files[records.types_path(name)] = records.types_source(name, declared, contexts)
    for context in contexts:
        prefix = f"data/generated/{context.name}/{context.name}"
        files[prefix + _RECORDS] = records.context_components_header(context, comps)
        for suffix, emit in _PER_CONTEXT.items():
            files[prefix + suffix] = emit(context)
        for suffix, text in ctx.entity_sources(context).items():
            files[prefix + suffix] = text
    return files


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def remove_stale(root, keep):
    """Deletes what an earlier layout generated, so that no old header can still be included."""
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if path not in keep:
                os.remove(path)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        try:
            print("\n".join(generated_paths(argv[2])))
        except DeclError as e:
            print(f"gen_data_model: {e}", file=sys.stderr)
            return 1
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
    assert sorted(files) == sorted(generated_paths(decl_dir))
    for rel, text in files.items():
        write_if_changed(os.path.join(out_dir, rel), text)
    remove_stale(os.path.join(out_dir, "data/generated"), {os.path.join(out_dir, rel) for rel in files})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
