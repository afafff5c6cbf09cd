"""Reads the component declarations (data/components/*.decl) into a model of the six contexts.

The model derives everything the declarations leave implicit: listener-list components, listener
interfaces and event systems of evented records, slot orders, shared-record interfaces. It checks every
context's slot order and event order against the lists in contexts.decl and raises DeclError on any
difference, so a wrong declaration fails the build.
"""

import os
import re

CONTEXT_ORDER = ["Audio", "Game", "Global", "Input", "TotalGame", "Ui"]


class DeclError(Exception):
    pass


class Field:
    def __init__(self, name, type_, default, is_prop, where):
        self.name = name
        self.type = type_
        self.default = default
        self.is_prop = is_prop
        self.where = where

    @property
    def param(self):
        return "new" + self.name[0].upper() + self.name[1:]


class Nested:
    """A type nested in a record: enum, struct (with fields) or using-alias."""

    def __init__(self, kind, name, body):
        self.kind = kind
        self.name = name
        self.body = body  # enum: list of (name, value); struct: list of Field; using: C++ text


class Component:
    def __init__(self, name, where):
        self.name = name
        self.cls = name + "Component"
        self.contexts = ["Game"]
        self.flag = False
        self.unique = False
        self.event = None
        self.noaccessors = False
        self.inplace = False  # also a mutable accessor whose writes fire no event
        self.handwritten = False
        self.fields = []
        self.nested = []
        self.where = where
        self.decl = where.split(".decl:", 1)[0]  # the declaration file's stem ("game_ai")
        self.listener_of = None  # for derived listener lists: the Event they hold listeners of

    @property
    def lower(self):
        return self.name[0].lower() + self.name[1:]

    @property
    def plain_fields(self):
        return [f for f in self.fields if not f.is_prop]

    @property
    def params(self):
        """Add/Replace/Set parameters: plain fields in declaration order, then properties."""
        return self.plain_fields + [f for f in self.fields if f.is_prop]

    @property
    def shared(self):
        return len(self.contexts) > 1


class Event:
    def __init__(self, component, context):
        self.component = component
        self.context = context
        prefix = context if component.shared else ""
        x = component.name
        if component.event == "Any":
            self.id = prefix + "Any" + x
            self.method = "OnAny" + x
        else:
            self.id = prefix + x
            self.method = "On" + x
        self.kind = component.event
        self.system = self.id + "EventSystem"
        self.interface = "I" + self.id + "Listener"
        self.list_name = self.id + "Listener"


class ContextModel:
    def __init__(self, name):
        self.name = name
        self.entity = name + "Entity"
        self.slots = []  # Components in slot order
        self.events = []  # Events in feature order
        self.expected_slots = []
        self.expected_events = []
        self.fixed = {}  # component name -> slot


_COMP_RE = re.compile(r"^comp\s+(\w+)(.*)$")
_FIELD_RE = re.compile(r"^(prop\s+)?(\w+)\s*:\s*(.+?)(?:\s*=\s*(.+))?$")
_ENUM_RE = re.compile(r"^enum\s+(\w+)\s*\{(.*)\}$")
_STRUCT_RE = re.compile(r"^struct\s+(\w+)\s*\{(.*)\}$")
_USING_RE = re.compile(r"^using\s+(\w+)\s*=\s*(.+)$")


def _parse_field(text, where, allow_prop=True):
    m = _FIELD_RE.match(text)
    if not m:
        raise DeclError(f"{where}: cannot read field '{text}'")
    is_prop = bool(m.group(1))
    if is_prop and not allow_prop:
        raise DeclError(f"{where}: properties are allowed in hand-written records only")
    return Field(m.group(2), m.group(3).strip(), m.group(4), is_prop, where)


def _parse_component_line(m, where):
    comp = Component(m.group(1), where)
    for attr in m.group(2).split():
        key, _, value = attr.partition("=")
        if key == "class":
            comp.cls = value
        elif key == "ctx":
            comp.contexts = value.split(",")
            for c in comp.contexts:
                if c not in CONTEXT_ORDER:
                    raise DeclError(f"{where}: unknown context '{c}'")
        elif key == "flag":
            comp.flag = True
        elif key == "unique":
            comp.unique = True
        elif key == "event":
            if value not in ("Any", "Self"):
                raise DeclError(f"{where}: event must be Any or Self")
            comp.event = value
        elif key == "noaccessors":
            comp.noaccessors = True
        elif key == "inplace":
            comp.inplace = True
        elif key == "handwritten":
            comp.handwritten = True
        elif key == "cleanup":
            pass  # accepted: the clean-up mark has no system behind it
        else:
            raise DeclError(f"{where}: unknown attribute '{attr}'")
    return comp


def _parse_nested(text, where):
    m = _ENUM_RE.match(text)
    if m:
        values = []
        for item in m.group(2).split(","):
            name, _, value = item.strip().partition("=")
            values.append((name.strip(), value.strip()))
        return Nested("enum", m.group(1), values)
    m = _STRUCT_RE.match(text)
    if m:
        fields = [_parse_field(f.strip(), where, False) for f in m.group(2).split(";") if f.strip()]
        return Nested("struct", m.group(1), fields)
    m = _USING_RE.match(text)
    if m:
        return Nested("using", m.group(1), m.group(2).strip())
    return None


def parse_components(path):
    comps = []
    current = None
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            where = f"{os.path.basename(path)}:{number}"
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if not line[0].isspace():
                m = _COMP_RE.match(line)
                if not m:
                    raise DeclError(f"{where}: expected 'comp <Name> ...'")
                current = _parse_component_line(m, where)
                comps.append(current)
                continue
            if current is None:
                raise DeclError(f"{where}: member line outside a component")
            text = line.strip()
            nested = _parse_nested(text, where)
            if nested:
                current.nested.append(nested)
            else:
                current.fields.append(_parse_field(text, where))
    for comp in comps:
        if comp.flag and comp.fields:
            raise DeclError(f"{comp.where}: flag {comp.name} declares fields")
        if not comp.flag and not comp.fields:
            raise DeclError(f"{comp.where}: {comp.name} has no fields; declare it as a flag")
        if comp.inplace and comp.flag:
            raise DeclError(f"{comp.where}: flag {comp.name} has no fields to write in place")
        if any(f.is_prop for f in comp.fields) and not comp.handwritten:
            raise DeclError(f"{comp.where}: {comp.name} has properties but is not hand-written")
    return comps


def parse_contexts(path):
    contexts = {}
    current = None
    section = None
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            where = f"{os.path.basename(path)}:{number}"
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            words = line.split()
            if words[0] == "context":
                current = ContextModel(words[1])
                contexts[current.name] = current
                section = None
            elif current is None:
                raise DeclError(f"{where}: expected 'context <Name>'")
            elif words[0] in ("slots:", "events:"):
                section = words[0][:-1]
                words = words[1:]
                _add_words(current, section, words, where)
            elif words[0] == "fixed:":
                for item in words[1:]:
                    name, _, slot = item.partition("=")
                    current.fixed[name] = int(slot)
            elif section:
                _add_words(current, section, words, where)
            else:
                raise DeclError(f"{where}: expected slots: or events:")
    if sorted(contexts) != sorted(CONTEXT_ORDER):
        raise DeclError(f"{path}: the six contexts must be declared, found {sorted(contexts)}")
    return [contexts[name] for name in CONTEXT_ORDER]


def _add_words(context, section, words, where):
    target = context.expected_slots if section == "slots" else context.expected_events
    target.extend(words)


def _slot_key(comp):
    return comp.cls.lower()


def _check_list(what, context, actual, expected):
    if actual == expected:
        return
    problems = []
    missing = [n for n in expected if n not in actual]
    extra = [n for n in actual if n not in expected]
    if missing:
        problems.append("missing " + ", ".join(missing))
    if extra:
        problems.append("not in the list " + ", ".join(extra))
    if not problems:
        for i, (a, e) in enumerate(zip(actual, expected)):
            if a != e:
                problems.append(f"position {i} holds {a}, the list says {e}")
                break
    raise DeclError(f"{context.name} {what} differ from contexts.decl: " + "; ".join(problems))


def component_files(decl_dir):
    """The stems of the component declaration files, sorted ("game_ai", ..., "ui")."""
    return sorted(name[:-5] for name in os.listdir(decl_dir) if name.endswith(".decl") and name != "contexts.decl")


def build_model(decl_dir):
    comps = []
    for stem in component_files(decl_dir):
        comps.extend(parse_components(os.path.join(decl_dir, stem + ".decl")))
    seen = {}
    for comp in comps:
        if comp.name in seen:
            raise DeclError(f"{comp.where}: {comp.name} already declared at {seen[comp.name].where}")
        seen[comp.name] = comp
    contexts = parse_contexts(os.path.join(decl_dir, "contexts.decl"))

    for context in contexts:
        members = [c for c in comps if context.name in c.contexts]
        events = []
        for comp in members:
            if comp.event:
                event = Event(comp, context.name)
                listener = Component(event.list_name, comp.where)  # read from its component's file
                listener.contexts = [context.name]
                listener.listener_of = event
                listener.fields = [Field("value", f"list<ptr<{event.interface}>>", None, False, comp.where)]
                event.listener = listener
                events.append(event)
                members.append(listener)
        ordered = sorted((c for c in members if c.name not in context.fixed), key=_slot_key)
        for name, slot in sorted(context.fixed.items(), key=lambda item: item[1]):
            fixed = [c for c in members if c.name == name]
            if not fixed:
                raise DeclError(f"{context.name}: fixed slot for undeclared {name}")
            ordered.insert(slot, fixed[0])
        context.slots = ordered
        context.events = sorted(events, key=lambda e: e.component.name.lower())
        _check_list("slots", context, [c.name for c in context.slots], context.expected_slots)
        _check_list("events", context, [e.id for e in context.events], context.expected_events)
    return comps, contexts
