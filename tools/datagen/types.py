"""Maps the declaration type vocabulary to C++ (see data/README.md for the vocabulary)."""

from .model import DeclError

_BASIC = {
    "int": "int",
    "float": "float",
    "double": "double",
    "bool": "bool",
    "string": "std::string",
    "vec2": "quarnel::Vector2",
    "vec3": "quarnel::Vector3",
    "quat": "quarnel::Quaternion",
    "callback": "std::function<void()>",
    # A routine that spans frames: one call is one step; it returns whether it goes on.
    "routine": "std::function<bool()>",
    "entity": "quarnel::ecs::EntityHandle<GameEntity>",
}

# Passed by value rather than by const reference.
_BY_VALUE = {"int", "float", "double", "bool", "vec2", "vec3", "quat"}
_EXTERNAL_ENUMS = {"CrossmenuControllerTypes::ECrossmenuState"}


def split_generic(text):
    """'list<map<a,b>>' -> ('list', ['map<a,b>']); 'int' -> ('int', [])."""
    text = text.strip()
    if "<" not in text:
        return text, []
    head, rest = text.split("<", 1)
    if not rest.endswith(">"):
        raise DeclError(f"unbalanced type '{text}'")
    rest = rest[:-1]
    args, depth, start = [], 0, 0
    for i, ch in enumerate(rest):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "," and depth == 0:
            args.append(rest[start:i].strip())
            start = i + 1
    args.append(rest[start:].strip())
    return head.strip(), args


def _nested(comp, name):
    for n in comp.nested if comp else []:
        if n.name == name:
            return n
    return None


def cxx(type_text, comp):
    """C++ type of a declared type inside record `comp` (nested names are qualified with its class)."""
    head, args = split_generic(type_text)
    if head in _BASIC and not args:
        return _BASIC[head]
    if head == "optional":
        return f"std::optional<{cxx(args[0], comp)}>"
    if head in ("list", "array"):
        return f"std::shared_ptr<std::vector<{cxx(args[0], comp)}>>"
    if head == "map":
        return f"std::shared_ptr<std::map<{cxx(args[0], comp)}, {cxx(args[1], comp)}>>"
    if head == "handle":
        if args[0].startswith("const "):
            return f"const quarnel::{args[0][6:]}*"
        return f"quarnel::{args[0]}*"
    if head == "ptr":
        return f"{args[0]}*"
    if head == "shared":
        return f"std::shared_ptr<{cxx(args[0], comp)}>"
    if args:
        raise DeclError(f"unknown type '{type_text}'")
    if _nested(comp, head):
        return hoisted_name(comp, head)
    return head


def hoisted_name(comp, nested_name):
    """The namespace-scope name of a record's nested type ("GameStateComponent_EState"); the record names it
    too ("GameStateComponent::EState"). Declared apart from the record, so that members taking it as a
    parameter need only the record's declaration."""
    return f"{comp.cls}_{nested_name}"


# Values that refer to something outside the data (objects, entities, code): registered, never read.
_NOT_DATA = {"handle", "ptr", "shared", "callback", "routine", "entity"}


def is_data(type_text):
    head, args = split_generic(type_text)
    return head not in _NOT_DATA and all(is_data(a) for a in args)


def container_element(type_text, comp):
    """The type that `= new` makes for a list, array or map field."""
    head, args = split_generic(type_text)
    if head in ("list", "array"):
        return f"std::vector<{cxx(args[0], comp)}>"
    if head == "map":
        return f"std::map<{cxx(args[0], comp)}, {cxx(args[1], comp)}>"
    raise DeclError(f"'= new' needs a list, array or map, not '{type_text}'")


def by_value(type_text, comp):
    head, args = split_generic(type_text)
    if args:
        return head in ("handle", "ptr")
    if head in _BY_VALUE or head in _EXTERNAL_ENUMS:
        return True
    nested = _nested(comp, head)
    return nested is not None and nested.kind == "enum"


def param_type(type_text, comp):
    t = cxx(type_text, comp)
    return t if by_value(type_text, comp) else f"const {t}&"


def default_init(field, comp):
    if field.default is None:
        return "{}"
    if field.default == "new":
        return f" = std::make_shared<{container_element(field.type, comp)}>()"
    return f" = {field.default}"
