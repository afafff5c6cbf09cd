/*
 * Offers the current engine's world to game code: new trees are made detached, by the world itself
 * or through an ObjectBuilder, and World::Adopt then places them under a parent or at a root.
 * References are settled before that step, so the callbacks it may run see finished objects.
 * Destruction is only queued with the world. Searches share one depth-first walk whose visitor
 * returns false to stop.
 */
#include "platform/engine/Objects.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace quarnel {
namespace {

World& world() {
  return Engine::current().world();
}

// Each call uses its own context and builder, so an instantiation started from inside another
// one's callbacks shares no references or depth with it.
std::unique_ptr<SceneObject> Build(const ObjectTemplate& source) {
  ReadContext context(source.path(), true);
  ObjectBuilder builder(world());
  std::unique_ptr<SceneObject> root = builder.Build(source.root(), context);
  builder.ResolveFrom(*root, context);
  return root;
}

bool VisitTree(SceneObject& o, bool includeInactive, bool (*fn)(void*, SceneObject&), void* context) {
  // Returning true skips this subtree but lets the siblings continue; false would end the whole
  // search. Skipping is enough because nothing below an inactive object is active.
  if (!includeInactive && !o.activeInHierarchy()) return true;
  if (!fn(context, o)) return false;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (!VisitTree(o.child(i), includeInactive, fn, context)) return false;
  return true;
}

}  // namespace

SceneObject& Objects::Create(std::string name, Transform* parent) {
  return world().Adopt(world().NewObject(std::move(name)), parent, false);
}

SceneObject* Objects::Instantiate(std::string_view templatePath, Transform* parent) {
  const ObjectTemplate* source = Engine::current().resources().LoadTemplate(templatePath);
  if (!source) {
    Log::Error("Cannot instantiate '" + std::string(templatePath) + "': no template there");
    return nullptr;
  }
  return &Instantiate(*source, parent);
}

SceneObject& Objects::Instantiate(const ObjectTemplate& source, Transform* parent) {
  return world().Adopt(Build(source), parent, false);
}

SceneObject& Objects::Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
  return world().Adopt(Build(source), parent, false, &position, &rotation);
}

SceneObject& Objects::Instantiate(const SceneObject& original, Transform* parent) {
  ObjectBuilder builder(world());
  std::unique_ptr<SceneObject> copy = builder.Copy(original);
  // Under a given parent the copied local values are kept as they are. At the root they would lack
  // the effect of the original's parents, so world values replace them: an object of scale 3 under
  // an unrotated parent of scale 2 gets local scale 6.
  if (parent) return world().Adopt(std::move(copy), parent, false);
  const Vector3 position = original.transform().position();
  const Quaternion rotation = original.transform().rotation();
  copy->transform().SetLocalScale(original.transform().lossyScale());
  return world().Adopt(std::move(copy), nullptr, false, &position, &rotation);
}

SceneObject& Objects::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
  // Only position and rotation are replaced; the copied local scale is left alone, also when there
  // is no parent.
  ObjectBuilder builder(world());
  return world().Adopt(builder.Copy(original), parent, false, &position, &rotation);
}

void Objects::Destroy(SceneObject& object) {
  world().QueueDestroy(object);
}

void Objects::Destroy(Component& component) {
  world().QueueDestroy(component);
}

void Objects::DontDestroyOnLoad(SceneObject& object) {
  world().MakePersistent(object);
}

void Objects::VisitImpl(bool includeInactive, bool (*fn)(void*, SceneObject&), void* context) {
  World& w = world();
  auto visitScene = [&](const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
      if (!VisitTree(scene.root(i), includeInactive, fn, context)) return false;
    return true;
  };
  // A visitor that stops in one of these scenes also keeps the persistent scene from being
  // visited.
  for (const auto& scene : w.scenes())
    if (!visitScene(*scene)) return;
  visitScene(w.persistentScene());
}

// Returns the first match in visiting order, and the walk ends there. Inactive objects are not
// found.
SceneObject* Objects::Find(std::string_view name) {
  SceneObject* found = nullptr;
  Visit(false, [&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

SceneObject* Objects::FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  Visit(false, [&](SceneObject& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<SceneObject*> Objects::FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  Visit(false, [&](SceneObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    // Always continues, so matches from every scene are gathered in visiting order; the result is
    // empty when there are none.
    return true;
  });
  return out;
}

}  // namespace quarnel
