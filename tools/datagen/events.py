"""Emits the change-event systems of one context and the feature that holds them."""

from .context import include
from .records import HEADER, decl_includes


def _member(context):
    return context.name[0].lower() + context.name[1:]


def _condition(event, e):
    comp = event.component
    has = f"{e}->is{comp.name}()" if comp.flag else f"{e}->has{comp.name}()"
    if event.kind == "Self":
        has += f" && {e}->has{event.list_name}()"
    return has


def events_header(context):
    E = context.entity
    out = [HEADER, "#pragma once\n\n", "#include <vector>\n\n", '#include "data/EventListener.h"\n',
           '#include "data/Feature.h"\n', include(context, "Entity"), '#include "platform/ecs/Group.h"\n',
           '#include "platform/ecs/ReactiveSystem.h"\n\n', "class Contexts;\n\n"]
    for event in context.events:
        out.append(f"class {event.system} final : public quarnel::ecs::ReactiveSystem<{E}> {{\n public:\n")
        out.append(f"  explicit {event.system}(Contexts& contexts);\n")
        out.append(f"  bool Filter({E}* entity) override;\n")
        out.append(f"  void Execute(const std::vector<{E}*>& entities) override;\n")
        out.append("  using ReactiveSystem::Execute;\n\n private:\n")
        if event.kind == "Any":
            out.append(f"  quarnel::ecs::Group<{E}>& _listeners;\n  std::vector<{E}*> _entityBuffer;\n")
        out.append("  ListenerBuffer _listenerBuffer;\n};\n\n")
    out.append(f"// The {context.name} event systems in dispatch order.\n")
    out.append(f"class {context.name}EventSystems : public Feature {{\n public:\n")
    out.append(f"  explicit {context.name}EventSystems(Contexts& contexts);\n}};\n")
    return "".join(out)


def _call(event):
    comp = event.component
    args = ["e"] + [f.name for f in comp.fields]
    return (f'  _listenerBuffer.Call<{event.interface}>("{event.system}", [&]({event.interface}* listener) {{\n'
            f"    listener->{event.method}({', '.join(args)});\n  }});\n")


def _read_fields(event):
    comp = event.component
    lines = []
    if comp.fields:
        lines.append(f"    const {comp.cls}* component = e->{comp.lower}();\n")
    for f in comp.fields:
        value = f"component->{f.name}()" if f.is_prop else f"component->{f.name}"
        lines.append(f"    const auto {f.name} = {value};\n")
    return "".join(lines)


def events_source(context):
    E, member = context.entity, _member(context)
    out = [HEADER, include(context, "EventSystems"), "\n", '#include "data/ContextsRoot.h"\n',
           include(context, "Context"), decl_includes([e.component for e in context.events if e.component.fields]),
           "\n"]
    for event in context.events:
        S, comp = event.system, event.component
        watched = f"{context.name}Matcher::{comp.name}()"
        out.append(f"{S}::{S}(Contexts& contexts)\n    : ReactiveSystem(*contexts.{member}, {watched}.Added())")
        if event.kind == "Any":
            out.append(f",\n      _listeners(contexts.{member}->GetGroup({context.name}Matcher::{event.list_name}()))")
        out.append(" {}\n\n")
        out.append(f"bool {S}::Filter({E}* entity) {{ return {_condition(event, 'entity')}; }}\n\n")
        out.append(f"void {S}::Execute(const std::vector<{E}*>& entities) {{\n  for ({E}* e : entities) {{\n")
        out.append("    // A listener earlier in this pass may have taken the component away.\n")
        out.append(f"    if (!({_condition(event, 'e')})) continue;\n")
        out.append(_read_fields(event))
        if event.kind == "Any":
            out.append(f"    for ({E}* listenerEntity : _listeners.GetEntities(_entityBuffer)) {{\n")
            out.append(f"      if (!listenerEntity->has{event.list_name}()) continue;\n")
            lower = event.list_name[0].lower() + event.list_name[1:]
            out.append(f"      _listenerBuffer.Fill(listenerEntity->{lower}()->value);\n")
            out.append("    " + _call(event).replace("\n", "\n    ").rstrip(" ") + "    }\n")
        else:
            lower = event.list_name[0].lower() + event.list_name[1:]
            out.append(f"    _listenerBuffer.Fill(e->{lower}()->value);\n")
            out.append("  " + _call(event).replace("\n", "\n  ").rstrip(" "))
        out.append("  }\n}\n\n")
    out.append(f"{context.name}EventSystems::{context.name}EventSystems(Contexts& contexts) {{\n")
    for event in context.events:
        out.append(f"  Add(std::make_shared<{event.system}>(contexts));\n")
    out.append("}\n")
    return "".join(out)
