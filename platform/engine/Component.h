#pragma once

#include <string>

namespace quarnel {

class SceneObject;
class Transform;

// A part of a scene object. Components are created through SceneObject::AddComponent (or from content
// through the type registry) and owned by their object.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class SceneObject;
  SceneObject* object_ = nullptr;
};

}  // namespace quarnel
