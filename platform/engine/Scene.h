#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace quarnel {

// A loaded scene: a name and its root objects in order. Owned by the engine's World (reached through the
// SceneManager); a reference stays valid until the scene is unloaded.
class Scene {
 public:
  const std::string& name() const { return name_; }
  // False while its file is being read and after it was unloaded.
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t index) const { return *roots_.at(index); }

 private:
  friend class World;
  friend class Lifecycle;
  friend class SceneObject;
  friend class Transform;
  explicit Scene(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::uint64_t serial_ = 0;  // unique per world, never reused: tells a scene from a later one
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace quarnel
