#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace quarnel {

class Engine;
class Scene;
class World;

// A node of a scene: name, own active flag, layer 0..31, tag, a transform, components, and children in
// order. Created through Objects (platform/engine/Objects.h), destroyed at the end of the frame.
class SceneObject {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Unique for the engine's lifetime; never reused.
  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The own flag, and whether this object and all its ancestors are active and it is in a loaded scene.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the wake/enable or disable callbacks of the subtree at once, as the activity changes.
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31, else Error
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }  // null while detached (freshly built, not yet adopted)
  // The engine whose world made this object: what its components use instead of the current engine.
  Engine& engine() const;
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_.at(index); }

  // Adds a component, owned by the object; when the object is active in the hierarchy its Awake and
  // OnEnable run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // By registered type name; Error when the type is unknown or not a component.
  Component& AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object or its nearest ancestor holding a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The link to the game's entity of this object (any pointer type; read back with the same type). Not
  // owned, and not cleared when the entity goes: unlink it first.
  template <class E>
  void LinkEntity(E* entity) {
    link_ = entity;
    linkType_ = typeid(E);
  }
  void UnlinkEntity() {
    link_ = nullptr;
    linkType_ = typeid(void);
  }
  bool hasEntityLink() const { return link_ != nullptr; }
  template <class E>
  E* linkedEntity() const {
    return linkType_ == typeid(E) ? static_cast<E*>(link_) : nullptr;
  }

  // Destroy was called; the object still works until the end of the frame.
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Lifecycle;
  friend class ObjectBuilder;
  friend class Transform;
  friend class World;
  explicit SceneObject(std::string name);

  void Attach(std::unique_ptr<Component> component);

  std::uint64_t id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool destroying_ = false;  // its disable and destroy callbacks are running: it cannot wake again
  bool freeing_ = false;     // chosen by the world to be freed in the current batch
  World* world_ = nullptr;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // the transform first
  std::vector<std::unique_ptr<SceneObject>> children_;
  void* link_ = nullptr;
  std::type_index linkType_ = typeid(void);
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace quarnel
