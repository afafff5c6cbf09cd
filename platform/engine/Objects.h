#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/SceneObject.h"

namespace quarnel {

class ObjectTemplate;

// Creating, copying, destroying and finding scene objects of the current engine, on the thread that runs
// its frames. Objects returned belong to their scene and stay valid until destroyed: at the end of the frame
// Destroy was called in, or with their scene.
class Objects {
 public:
  // An empty active object under the parent, or at the root of the active scene.
  static SceneObject& Create(std::string name, Transform* parent = nullptr);

  // A copy of a template by resource path; null (and an error in the log naming the path) when there is no
  // template there. Its Awake and OnEnable callbacks run before this returns when it lands active.
  static SceneObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
  static SceneObject& Instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
  static SceneObject& Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                                  Transform* parent = nullptr);
  // A copy of an existing object with every registered field of its components; references that point
  // inside the original subtree are remapped to the copy's own objects and components. Keeps the local
  // placement under the given parent (or the original's world placement at the root). Copies keep the
  // original's name.
  static SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
  static SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                  Transform* parent = nullptr);

  // Deferred to the end of the frame (children go with their parent).
  static void Destroy(SceneObject& object);
  static void Destroy(Component& component);
  // Moves the object's root to the persistent scene, which survives scene loads.
  static void DontDestroyOnLoad(SceneObject& object);

  // Over the loaded scenes in load order, then the persistent scene, each depth first.
  // Only objects active in the hierarchy unless includeInactive.
  static SceneObject* Find(std::string_view name);  // null when none
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
  template <class T>
  static T* FindOfType(bool includeInactive = false) {
    T* found = nullptr;
    Visit(includeInactive, [&](SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  static std::vector<T*> FindAllOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Visit(includeInactive, [&](SceneObject& o) {
      for (auto* c : o.GetComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }

  // Calls visit(object) depth first until it returns false.
  template <class F>
  static void Visit(bool includeInactive, F&& visit) {
    VisitImpl(
        includeInactive, [](void* f, SceneObject& o) { return (*static_cast<F*>(f))(o); }, &visit);
  }

 private:
  static void VisitImpl(bool includeInactive, bool (*fn)(void*, SceneObject&), void* context);
};

}  // namespace quarnel
