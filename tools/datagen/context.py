"""Emits the generated layer of one context: listeners, lookup, matcher, entity and context classes."""

from .records import DECLARATIONS, HEADER, context_include, decl_includes, params_decl
from .types import param_type

LINE_LIMIT = 110


def include(context, what):
    return context_include(context.name, what)


def inline(signature, body, indent=2):
    """A member defined in its class: on one line when it fits, else with the body on its own line."""
    pad = " " * indent
    line = f"{pad}{signature} {{ {body} }}\n"
    if len(line) <= LINE_LIMIT + 1:
        return line
    return f"{pad}{signature} {{\n{pad}  {body}\n{pad}}}\n"


def listeners_header(context):
    out = [HEADER, "#pragma once\n\n", "#include <memory>\n#include <vector>\n\n",
           '#include "data/EventListener.h"\n', f'#include "{DECLARATIONS}"\n', "\n"]
    for event in context.events:
        comp = event.component
        params = [f"{context.entity}* entity"]
        params += [f"{param_type(f.type, comp)} {f.name}" for f in comp.fields]
        out.append(f"class {event.interface} : public EventListener {{\n public:\n")
        out.append(f"  virtual void {event.method}({', '.join(params)}) = 0;\n}};\n\n")
        out.append(f"struct {event.listener.cls} : quarnel::ecs::IComponent {{\n")
        out.append(f"  std::shared_ptr<std::vector<{event.interface}*>> value{{}};\n}};\n\n")
    return "".join(out)


def lookup_header(context):
    n = len(context.slots)
    out = [HEADER, "#pragma once\n\n", "#include <array>\n#include <string>\n#include <string_view>\n\n",
           '#include "data/ComponentType.h"\n\n',
           f"// Slot numbers, names and record types of the {context.name} context.\n",
           f"struct {context.name}ComponentsLookup {{\n"]
    for i, comp in enumerate(context.slots):
        out.append(f"  static constexpr int {comp.name} = {i};\n")
    out.append(f"\n  static constexpr int TotalComponents = {n};\n")
    out.append(f"  static const std::array<std::string, {n}> componentNames;\n")
    out.append(f"  static const std::array<ComponentType, {n}> componentTypes;\n\n")
    out.append("  // The slot a blueprint names: one trailing \"Component\" dropped, then an exact match with\n")
    out.append("  // componentNames; fails with the name (less that ending) followed by\n")
    out.append(f"  // \" is not in {context.name}ComponentsLookup\".\n")
    out.append("  static int BlueprintIndex(std::string_view name);\n};\n")
    return "".join(out)


def lookup_source(context):
    n = len(context.slots)
    lookup = f"{context.name}ComponentsLookup"
    out = [HEADER, include(context, "ComponentsLookup"), "\n", "#include <typeindex>\n\n",
           '#include "data/ComponentJson.h"\n', include(context, "Components"), include(context, "Listeners"),
           "\n",
           f"const std::array<std::string, {n}> {lookup}::componentNames = {{\n"]
    for comp in context.slots:
        out.append(f'    "{comp.name}",\n')
    out.append("};\n\n")
    out.append(f"const std::array<ComponentType, {n}> {lookup}::componentTypes = {{\n")
    for comp in context.slots:
        # Qualified: inside the table's scope a class without the Component ending would name its slot.
        out.append(f'    ComponentType{{"{comp.cls}", typeid(::{comp.cls}), {"true" if comp.flag else "false"}, '
                   f"&CreateFreshComponent<::{comp.cls}>, &ReadRecord<::{comp.cls}>}},\n")
    out.append("};\n\n")
    out.append(f"int {lookup}::BlueprintIndex(std::string_view name) {{\n")
    out.append(f'  return FindBlueprintIndex(componentNames, name, "{lookup}");\n}}\n')
    return "".join(out)


def matcher_header(context):
    out = [HEADER, "#pragma once\n\n", '#include "platform/ecs/Matcher.h"\n\n',
           f"// One cached all-of matcher per {context.name} component, built on first read.\n",
           f"class {context.name}Matcher {{\n public:\n"]
    for comp in context.slots:
        out.append(f"  static const quarnel::ecs::Matcher& {comp.name}();\n")
    out.append("\n  template <class... Args>\n  static quarnel::ecs::Matcher AllOf(const Args&... args) {\n")
    out.append("    return quarnel::ecs::AllOf(args...);\n  }\n")
    out.append("  template <class... Args>\n  static quarnel::ecs::Matcher AnyOf(const Args&... args) {\n")
    out.append("    return quarnel::ecs::AnyOf(args...);\n  }\n};\n")
    return "".join(out)


def matcher_source(context):
    lookup = f"{context.name}ComponentsLookup"
    out = [HEADER, include(context, "Matcher"), "\n", include(context, "ComponentsLookup"), "\n",
           "namespace {\n", "quarnel::ecs::Matcher Make(int index) {\n",
           f"  return quarnel::ecs::AllOf(index).WithComponentNames({lookup}::componentNames);\n}}\n",
           "}  // namespace\n\n"]
    for comp in context.slots:
        out.append(f"const quarnel::ecs::Matcher& {context.name}Matcher::{comp.name}() {{\n")
        out.append(f"  static const quarnel::ecs::Matcher matcher = Make({lookup}::{comp.name});\n")
        out.append("  return matcher;\n}\n\n")
    return "".join(out)


def _accessor_comps(context):
    return [c for c in context.slots if not c.noaccessors]


def _flags(context):
    return [c for c in _accessor_comps(context) if c.flag]


def entity_header(context):
    E, lookup = context.entity, f"{context.name}ComponentsLookup"
    shared = sorted((c for c in context.slots if c.shared), key=lambda c: c.name)
    out = [HEADER, "#pragma once\n\n", "#include <memory>\n#include <vector>\n\n",
           f'#include "{DECLARATIONS}"\n', include(context, "ComponentsLookup"), include(context, "Listeners")]
    if shared:
        out.append('#include "data/generated/SharedEntityConcepts.h"\n')
    out += ['#include "platform/ecs/Entity.h"\n\n',
            f"// An entity of the {context.name} context: typed members for every component. The reads are\n",
            "// templates of the record type so that this header needs only the records' declarations; the code\n",
            "// that reads a record includes its declaration file's header.\n",
            f"class {E} final : public quarnel::ecs::Entity {{\n public:\n"]
    for comp in _accessor_comps(context):
        X, x, slot = comp.name, comp.lower, f"{lookup}::{comp.name}"
        out.append(f"  // {X}\n")
        if comp.flag:
            out.append(inline(f"bool is{X}() const", f"return HasComponent({slot});"))
            out.append(inline(f"void is{X}(bool value)", f"SetFlag({slot}, value, &shared{X}_);"))
            continue
        params = params_decl(comp)
        out.append(f"  template <class R = {comp.cls}>\n")
        out.append(inline(f"const R* {x}() const", f"return static_cast<const R*>(GetComponent({slot}));"))
        out.append(inline(f"bool has{X}() const", f"return HasComponent({slot});"))
        if not comp.listener_of:  # a listener list changes through its own two members
            out.append(_mutate_member(comp, slot))
        if comp.inplace:
            out.append(f"  template <class R = {comp.cls}>\n")
            out.append(inline(f"R* mutable{X}()", f"return static_cast<R*>(GetComponent({slot}));"))
        out.append(f"  void Add{X}({params});\n")
        out.append(f"  void Replace{X}({params});\n")
        out.append(inline(f"void Remove{X}()", f"RemoveComponent({slot});"))
        if comp.listener_of:
            iface = comp.listener_of.interface
            out.append(f"  void Add{X}({iface}* value);\n")
            out.append(f"  void Remove{X}({iface}* value, bool removeComponentWhenEmpty = true);\n")
    if _flags(context):
        out.append("\n private:\n")
        out.append("  // One record per flag serves every entity of this class when the slot's pool is empty.\n")
        for comp in _flags(context):
            out.append(f"  static {comp.cls} shared{comp.name}_;\n")
    out.append("};\n")
    if shared:
        out.append("\n")
        for comp in shared:
            out.append(f"static_assert(I{comp.name}Entity<{E}>);\n")
    return "".join(out)


def _mutate_member(comp, slot):
    """MutateX(edit): edits the record in place, then replaces it by itself, so the change event fires once."""
    return (f"  template <class Edit, class R = {comp.cls}>\n  void Mutate{comp.name}(Edit&& edit) {{\n"
            f"    auto* c = static_cast<R*>(GetComponent({slot}));\n"
            f"    edit(*c);\n    ReplaceComponent({slot}, c);\n  }}\n")


def _fill(comp):
    lines = []
    for f in comp.params:
        if f.is_prop:
            lines.append(f"  c->{f.name}({f.param});\n")
        else:
            lines.append(f"  c->{f.name} = {f.param};\n")
    return "".join(lines)


_OWN_SOURCE_MIN = 10  # members a declaration file must give an entity class to get a source of its own


def _entity_groups(context):
    """The entity's out-of-line members by declaration file: {stem or "": components}; "" is the main source.

    A class whose members come from several files with many members each is compiled in parallel pieces."""
    by_file = {}
    for comp in _accessor_comps(context):
        if not comp.flag:
            by_file.setdefault(comp.decl, []).append(comp)
    big = [stem for stem, comps in by_file.items() if len(comps) >= _OWN_SOURCE_MIN]
    if len(big) < 2:
        return {"": [c for comps in by_file.values() for c in comps]}
    groups = {"": [c for stem, comps in by_file.items() if stem not in big for c in comps]}
    groups.update({stem: by_file[stem] for stem in sorted(big)})
    return groups


def entity_source_suffixes(context):
    return [f"Entity{'.' + stem if stem else ''}.cpp" for stem in _entity_groups(context)]


def _members_source(context, comps):
    E, lookup = context.entity, f"{context.name}ComponentsLookup"
    out = []
    for comp in comps:
        X, x, slot = comp.name, comp.lower, f"{lookup}::{comp.name}"
        params = params_decl(comp)
        for op in ("Add", "Replace"):
            out.append(f"void {E}::{op}{X}({params}) {{\n")
            out.append(f"  auto* c = CreateComponent<{comp.cls}>({slot});\n")
            out.append(_fill(comp))
            out.append(f"  {op}Component({slot}, c);\n}}\n")
        if comp.listener_of:
            iface = comp.listener_of.interface
            vec = f"std::vector<{iface}*>"
            out.append(f"void {E}::Add{X}({iface}* value) {{\n")
            out.append(f"  auto* c = CreateComponent<{comp.cls}>({slot});\n")
            out.append("  // A pooled record still holds its last entity's list: unshared, it is reused.\n")
            out.append(f"  if (has{X}() && {x}()->value)\n    c->value = {x}()->value;\n")
            out.append("  else if (c->value && c->value.use_count() == 1)\n    c->value->clear();\n")
            out.append(f"  else\n    c->value = std::make_shared<{vec}>();\n")
            out.append("  c->value->push_back(value);\n  if (value) value->Joined(c->value);\n")
            out.append(f"  ReplaceComponent({slot}, c);\n}}\n")
            out.append(f"void {E}::Remove{X}({iface}* value, bool removeComponentWhenEmpty) {{\n")
            out.append(f"  std::shared_ptr<{vec}> list = {x}()->value;\n")
            out.append(f"  if (!list) list = std::make_shared<{vec}>();\n")
            out.append("  auto it = std::find(list->begin(), list->end(), value);\n")
            out.append("  if (it != list->end()) list->erase(it);\n")
            out.append(f"  if (removeComponentWhenEmpty && list->empty()) {{\n    Remove{X}();\n  }} else {{\n")
            out.append(f"    Replace{X}(list);\n  }}\n}}\n")
        out.append("\n")
    return "".join(out)


def entity_sources(context):
    """{suffix: text}: the main source (flag records and the members of small groups) and one per big group."""
    E = context.entity
    files = {}
    for stem, comps in _entity_groups(context).items():
        out = [HEADER, include(context, "Entity"), "\n", "#include <algorithm>\n\n", decl_includes(comps), "\n"]
        if stem:
            out.insert(1, f"// The {E} members of the records declared in {stem}.decl.\n")
        else:
            for comp in _flags(context):
                out.append(f"{comp.cls} {E}::shared{comp.name}_;\n")
            if _flags(context):
                out.append("\n")
        out.append(_members_source(context, comps))
        files[f"Entity{'.' + stem if stem else ''}.cpp"] = "".join(out)
    return files


def _uniques(context):
    return [c for c in _accessor_comps(context) if c.unique]


def context_header(context):
    C, E = f"{context.name}Context", context.entity
    out = [HEADER, "#pragma once\n\n", "#include <utility>\n\n", include(context, "Entity"), include(context, "Matcher"),
           '#include "data/UniqueEntity.h"\n', '#include "platform/ecs/Context.h"\n\n',
           f"// The {context.name} context: its entities and the members of its unique components.\n",
           f"class {C} : public quarnel::ecs::Context<{E}> {{\n public:\n  {C}();\n"]
    for comp in _uniques(context):
        X, x = comp.name, comp.lower
        out.append(f"\n  // {X}\n")
        single = f"return GetGroup({context.name}Matcher::{X}()).GetSingleEntity();"
        out.append(inline(f"{E}* {x}Entity()", single))
        if comp.flag:
            out.append(inline(f"bool is{X}()", f"return {x}Entity() != nullptr;"))
            out.append(f"  void is{X}(bool value);\n")
            continue
        params = params_decl(comp)
        required = f'RequireUniqueEntity({x}Entity(), *this, "{comp.cls}", "has{X}")'
        out.append(f"  template <class R = {comp.cls}>\n")
        out.append(inline(f"const R* {x}()", f"return {required}->{x}<R>();"))
        out.append(inline(f"bool has{X}()", f"return {x}Entity() != nullptr;"))
        out.append(f"  template <class Edit>\n  void Mutate{X}(Edit&& edit) {{\n"
                   f"    {required}->Mutate{X}(std::forward<Edit>(edit));\n  }}\n")
        if comp.inplace:
            out.append(f"  template <class R = {comp.cls}>\n")
            out.append(inline(f"R* mutable{X}()", f"return {required}->mutable{X}<R>();"))
        out.append(f"  {E}* Set{X}({params});\n  void Replace{X}({params});\n")
        out.append(inline(f"void Remove{X}()", f"{required}->Destroy();"))
    out.append("};\n")
    return "".join(out)


def context_umbrella(context):
    out = [HEADER, "#pragma once\n\n",
           f"// The {context.name} context's layer: index table, matchers, entity and context. The records are in\n",
           f"// their declaration files' headers ({context.name}Components.h holds them all).\n"]
    for what in ("ComponentsLookup", "Context", "Entity", "Matcher"):
        out.append(include(context, what))
    return "".join(out)


def _set_error(context, comp):
    X, x = comp.name, comp.lower
    message = f'"Could not set {X}!\\n" + name() + " already has an entity with {comp.cls}!"'
    hint = (f'"You should check if the context already has a {x}Entity before setting it or use '
            f'context.Replace{X}()."')
    return f"throw quarnel::ecs::EcsError({message},\n                                  {hint});"


def context_source(context):
    C, E, lookup = f"{context.name}Context", context.entity, f"{context.name}ComponentsLookup"
    out = [HEADER, include(context, "Context"), "\n", "#include <string>\n#include <typeindex>\n#include <vector>\n\n",
           include(context, "ComponentsLookup"), "\n",
           "namespace {\n", "quarnel::ecs::ContextInfo Info() {\n",
           "  std::vector<std::type_index> types;\n",
           f"  for (const ComponentType& t : {lookup}::componentTypes) types.push_back(t.type);\n",
           f'  return {{"{context.name}", {{{lookup}::componentNames.begin(), {lookup}::componentNames.end()}}, '
           "std::move(types)};\n}\n}  // namespace\n\n",
           f"{C}::{C}() : Context({lookup}::TotalComponents, 0, Info()) {{}}\n"]
    for comp in _uniques(context):
        X, x = comp.name, comp.lower
        if comp.flag:
            out.append(f"\nvoid {C}::is{X}(bool value) {{\n  {E}* entity = {x}Entity();\n")
            out.append("  if (value == (entity != nullptr)) return;\n")
            out.append(f"  if (value) {{\n    CreateEntity()->is{X}(true);\n  }} else {{\n    entity->Destroy();\n  }}\n}}\n")
            continue
        params = params_decl(comp)
        args = ", ".join(f.param for f in comp.params)
        out.append(f"\n{E}* {C}::Set{X}({params}) {{\n  if (has{X}()) {{\n    {_set_error(context, comp)}\n  }}\n")
        out.append(f"  {E}* entity = CreateEntity();\n  entity->Add{X}({args});\n  return entity;\n}}\n")
        out.append(f"void {C}::Replace{X}({params}) {{\n  if ({E}* entity = {x}Entity()) {{\n")
        out.append(f"    entity->Replace{X}({args});\n  }} else {{\n    Set{X}({args});\n  }}\n}}\n")
    return "".join(out)
