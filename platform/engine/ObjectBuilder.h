#pragma once

#include <memory>
#include <vector>

#include "platform/engine/JsonFwd.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel {

class SceneObject;
class World;

// Turns content JSON into detached object trees, and copies trees. Detached trees belong to no scene, so no
// callback runs until World::Adopt (or a scene load) places them.
class ObjectBuilder {
 public:
  explicit ObjectBuilder(World& world) : world_(world) {}

  // Builds the object and its subtree; references found in fields are collected in the context.
  std::unique_ptr<SceneObject> Build(const Json& object, ReadContext& context);
  // References of a template: paths from its root ("" is the root itself).
  void ResolveFrom(SceneObject& root, ReadContext& context);
  // References of a scene: the first part of a path names a root object.
  void ResolveFrom(const std::vector<SceneObject*>& roots, ReadContext& context);

  // A detached copy: every registered field of every component, with references into the original subtree
  // pointing at the copy's own objects and components.
  std::unique_ptr<SceneObject> Copy(const SceneObject& original);

 private:
  void ReadTransform(SceneObject& object, const Json& transform, ReadContext& context);
  void ReadComponents(SceneObject& object, const Json& components, ReadContext& context);
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, ReferenceMap& map);
  void RemapTree(SceneObject& copy, const ReferenceMap& map);

  static constexpr int kMaxDepth = 256;
  World& world_;
  int depth_ = 0;  // of the object being built
};

}  // namespace quarnel
