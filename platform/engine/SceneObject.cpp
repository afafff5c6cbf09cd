/*
 * Builds and tears down a scene object and routes its changes to the world and the Lifecycle. The
 * constructor puts the transform first in the component list, and both ways of adding a component
 * end in Attach. State is stored before Lifecycle is called, so callbacks see the new state.
 */
#include "platform/engine/SceneObject.h"

#include "platform/core/Error.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace quarnel {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->object_ = this;
  components_.push_back(std::move(transform));
}

// The transform was added first, so it goes last and the other components can still reach it while
// they are destroyed.
SceneObject::~SceneObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
  if (world_) world_->Forget(*this);
}

Engine& SceneObject::engine() const {
  return world_->engine();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::Refresh(*this);
}

void SceneObject::SetLayer(int layer) {
  // The check comes before the assignment: 31 is stored, while 32 throws and leaves the old layer.
  if (layer < 0 || layer > 31)
    throw Error("Layer " + std::to_string(layer) + " of '" + name_ + "' is out of range",
                "Layers are 0 to 31.");
  layer_ = layer;
}

Component& SceneObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::global().Find(typeName);
  if (!type || !type->isComponent())
    throw Error("Unknown component type '" + std::string(typeName) + "'",
                "Register the type with TypeRegistry::global().Register<T>(name).");
  std::unique_ptr<Component> component = type->CreateComponent();
  if (!component)
    throw Error("Component type '" + std::string(typeName) + "' cannot be created", "It is abstract.");
  // Taken before the move empties the pointer; it stays valid because the component itself does
  // not move.
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  // Registered before Added, which may run its callbacks at once.
  if (auto* b = dynamic_cast<Behaviour*>(&ref)) Engine::current().world().Register(*b);
  Lifecycle::Added(ref);
}

}  // namespace quarnel
