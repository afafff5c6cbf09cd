/*
 * Builds detached object trees from JSON or from existing objects, writing private fields directly
 * because no callbacks or scene are involved yet. Both routes take two passes, since a reference
 * may point at something created later. Build collects references in the context and ResolveFrom
 * assigns them once the tree is complete; Copy fills a map from originals to copies and then
 * remaps the new components through it. Bad content is reported with its field path, and where
 * reporting returns, the rest of the tree is still built.
 */
#include "platform/engine/ObjectBuilder.h"

#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace quarnel {
namespace {

// Keeps the field path of messages in step with the recursion.
class FieldScope {
 public:
  FieldScope(ReadContext& context, std::string_view name) : context_(context) { context_.PushField(name); }
  // Popping in the destructor keeps the path right on early returns and exceptions too.
  ~FieldScope() { context_.PopField(); }

 private:
  ReadContext& context_;
};

SceneObject* ChildByPath(SceneObject& from, std::string_view path) {
  Transform* t = from.transform().Find(path);
  return t ? &t->object() : nullptr;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectBuilder::Build(const Json& json, ReadContext& context) {
  std::string name = "Object";
  // The key is checked first because operator[] on a const document requires it to exist. The name
  // is read before anything else so that later messages can carry it in their path.
  if (json.is_object() && json.contains("name") && json["name"].is_string())
    name = json["name"].get<std::string>();
  std::unique_ptr<SceneObject> object = world_.NewObject(name);
  FieldScope scope(context, name);
  if (!json.is_object()) {
    // If Fail returns, the caller gets a bare object and not null, so the loop over children can
    // link it without a check.
    context.Fail("expected an object");
    return object;
  }
  if (auto it = json.find("active"); it != json.end()) {
    FieldScope f(context, "active");
    bool active = true;
    fields::Read(active, *it, context);
    object->activeSelf_ = active;
  }
  if (auto it = json.find("tag"); it != json.end()) {
    FieldScope f(context, "tag");
    fields::Read(object->tag_, *it, context);
  }
  if (auto it = json.find("layer"); it != json.end()) {
    FieldScope f(context, "layer");
    // A layer may be given by name or by number: "Water" and 4 both end as 4 with the built-in
    // names. A name that is not found, or a number outside 0 to 31, leaves the object's layer as
    // it was created.
    if (it->is_string()) {
      const int layer = world_.engine().layers().NameToLayer(it->get<std::string>());
      if (layer < 0)
        context.Fail("unknown layer '" + it->get<std::string>() + "'");
      else
        object->layer_ = layer;
    } else {
      int layer = 0;
      fields::Read(layer, *it, context);
      if (layer < 0 || layer > 31)
        context.Fail("layer out of range");
      else
        object->layer_ = layer;
    }
  }
  if (auto it = json.find("transform"); it != json.end()) ReadTransform(*object, *it, context);
  if (auto it = json.find("components"); it != json.end()) ReadComponents(*object, *it, context);
  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) {
      // The root is built with depth_ 0 and its children with 1, so an object at depth 256 is
      // still built, but its own children are refused. This bounds the recursion of Build.
      context.Fail("children: expected an array");
    } else if (depth_ >= kMaxDepth) {
      // Parsed content cannot get here (its nesting is bounded); documents made in code can.
      context.Fail("children: objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else {
      ++depth_;
      for (const Json& childJson : *it) {
        std::unique_ptr<SceneObject> child = Build(childJson, context);
        // The links are set directly, after the child's subtree is finished. Children keep the
        // order of the array, and the raw parent pointer stays valid because the parent lives on
        // the heap while its unique_ptr moves.
        child->parent_ = object.get();
        object->children_.push_back(std::move(child));
      }
      --depth_;
    }
  }
  return object;
}

void ObjectBuilder::ReadTransform(SceneObject& object, const Json& json, ReadContext& context) {
  FieldScope scope(context, "transform");
  if (!json.is_object()) return context.Fail("expected an object");
  Transform& t = object.transform();
  if (auto it = json.find("position"); it != json.end()) {
    FieldScope f(context, "position");
    fields::Read(t.localPosition_, *it, context);
  }
  if (auto it = json.find("rotation"); it != json.end()) {
    FieldScope f(context, "rotation");
    fields::Read(t.localRotation_, *it, context);
  }
  // Read after "rotation" and written to the same field, so the angles win when a transform gives
  // both.
  if (auto it = json.find("euler"); it != json.end()) {
    FieldScope f(context, "euler");
    Vector3 euler;
    fields::Read(euler, *it, context);
    t.localRotation_ = Quaternion::Euler(euler);
  }
  if (auto it = json.find("scale"); it != json.end()) {
    FieldScope f(context, "scale");
    fields::Read(t.localScale_, *it, context);
  }
  // The fields were written without the setters, so the transform has to be told that its
  // placement changed.
  t.MarkDirty();
}

void ObjectBuilder::ReadComponents(SceneObject& object, const Json& json, ReadContext& context) {
  FieldScope scope(context, "components");
  if (!json.is_array()) return context.Fail("expected an array");
  for (const Json& entry : json) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      context.Fail("a component needs a \"type\"");
      // A bad entry is skipped on its own, and the components after it are still read.
      continue;
    }
    const std::string typeName = entry["type"].get<std::string>();
    // Adds the type to the path, so an error in a field shows which component of the object it
    // belongs to.
    FieldScope f(context, "#" + typeName);
    const TypeInfo* type = TypeRegistry::global().Find(typeName);
    if (!type || !type->isComponent()) {
      context.Fail("unknown component type '" + typeName + "'");
      continue;
    }
    std::unique_ptr<Component> component = type->CreateComponent();
    if (!component) {
      context.Fail("component type '" + typeName + "' is abstract");
      continue;
    }
    // The cast to void* yields the address of the complete object, which can differ from the
    // Component pointer when the type has several bases. The registered type reads its fields from
    // that address.
    if (auto it = entry.find("fields"); it != entry.end())
      type->Read(dynamic_cast<void*>(component.get()), *it, context);
    // Applies to behaviours only; on another component the key is ignored without a message.
    if (auto it = entry.find("enabled"); it != entry.end()) {
      if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
        bool enabled = true;
        fields::Read(enabled, *it, context);
        b->enabled_ = enabled;
      }
    }
    object.Attach(std::move(component));  // detached: no callback yet
  }
}

// Call this once the whole tree is built, since a field may refer to an object that comes later in
// the text. A reference that cannot be assigned is logged and the others are still tried.
void ObjectBuilder::ResolveFrom(SceneObject& root, ReadContext& context) {
  for (auto& ref : context.references()) {
    SceneObject* target = ref.objectPath.empty() ? &root : ChildByPath(root, ref.objectPath);
    if (!ref.assign(target, ref.typeName))
      Log::Error(context.source() + ": " + ref.field + ": no target for reference '" + ref.objectPath +
                 (ref.typeName.empty() ? "" : "#" + ref.typeName) + "'");
  }
  // Clears the list so that a context used again does not resolve the same references twice.
  context.references().clear();
}

void ObjectBuilder::ResolveFrom(const std::vector<SceneObject*>& roots, ReadContext& context) {
  for (auto& ref : context.references()) {
    const std::string_view path = ref.objectPath;
    const std::size_t slash = path.find('/');
    // For "Level/Door/Handle" slash is 5, so the root is "Level" and "Door/Handle" is searched
    // below it. For "Level" alone slash is npos, the whole path is the name and the root itself is
    // the target.
    const std::string_view rootName = path.substr(0, slash);
    SceneObject* target = nullptr;
    for (SceneObject* r : roots)
      if (r->name() == rootName) {
        target = slash == std::string_view::npos ? r : ChildByPath(*r, path.substr(slash + 1));
        // When several roots share a name, only the first is searched, even if the rest of the
        // path is missing below it.
        break;
      }
    if (!ref.assign(target, ref.typeName))
      Log::Error(context.source() + ": " + ref.field + ": no target for reference '" + ref.objectPath +
                 (ref.typeName.empty() ? "" : "#" + ref.typeName) + "'");
  }
  context.references().clear();
}

// The map must cover the whole tree before remapping starts, because a component near the root may
// refer to one deep below it.
std::unique_ptr<SceneObject> ObjectBuilder::Copy(const SceneObject& original) {
  ReferenceMap map;
  std::unique_ptr<SceneObject> copy = CopyTree(original, map);
  RemapTree(*copy, map);
  return copy;
}

std::unique_ptr<SceneObject> ObjectBuilder::CopyTree(const SceneObject& original, ReferenceMap& map) {
  std::unique_ptr<SceneObject> copy = world_.NewObject(original.name());
  map.objects[&original] = copy.get();
  // The transform is entered by hand, since the loop below skips it, so that references to the
  // original's transform can be mapped too.
  map.components[&original.transform()] = &copy->transform();
  copy->activeSelf_ = original.activeSelf_;
  copy->layer_ = original.layer_;
  copy->tag_ = original.tag_;
  Transform& t = copy->transform();
  t.localPosition_ = original.transform().localPosition_;
  t.localRotation_ = original.transform().localRotation_;
  t.localScale_ = original.transform().localScale_;
  t.MarkDirty();
  for (const auto& component : original.components()) {
    // NewObject has already given the copy a transform, and its values were set above.
    if (component.get() == &original.transform()) continue;
    const TypeInfo* type = TypeRegistry::global().TypeOf(*component);
    // Null for a type that is not registered as well as for one that cannot be created. Such a
    // component is logged and gets no entry in the map.
    std::unique_ptr<Component> c = type ? type->CreateComponent() : nullptr;
    if (!c) {
      Log::Error("Copy of '" + original.name() + "': component type " + typeid(*component).name() +
                 " is not registered and was left out");
      continue;
    }
    type->Copy(dynamic_cast<void*>(c.get()), dynamic_cast<const void*>(component.get()));
    auto* b = dynamic_cast<Behaviour*>(c.get());
    // The enabled flag is carried over separately from the registered fields, as it is when
    // reading JSON.
    if (auto* src = dynamic_cast<const Behaviour*>(component.get()); b && src) b->enabled_ = src->enabled_;
    map.components[component.get()] = c.get();
    copy->Attach(std::move(c));
  }
  for (const auto& child : original.children_) {
    std::unique_ptr<SceneObject> c = CopyTree(*child, map);
    c->parent_ = copy.get();
    copy->children_.push_back(std::move(c));
  }
  return copy;
}

// Walks the copy, not the original, so only new components are changed. Targets outside the
// original subtree have no entry in the map.
void ObjectBuilder::RemapTree(SceneObject& copy, const ReferenceMap& map) {
  for (const auto& component : copy.components()) {
    const TypeInfo* type = TypeRegistry::global().TypeOf(*component);
    if (type && type->hasReferences()) type->Remap(dynamic_cast<void*>(component.get()), map);
  }
  for (const auto& child : copy.children_) RemapTree(*child, map);
}

}  // namespace quarnel
