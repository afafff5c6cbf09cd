#pragma once

#include <cstddef>
#include <cstdint>

namespace quarnel {

class Behaviour;
class Component;
class SceneObject;

// The engine's side of the callbacks: when they run and in which order. Every call is guarded.
class Lifecycle {
 public:
  // Recomputes the object's active-in-hierarchy state and its subtree's, running Awake/OnEnable or OnDisable
  // for every behaviour whose state changes.
  static void Refresh(SceneObject& object);
  // A component joined an object: wakes and enables it when the object is active.
  static void Added(Component& component);
  // The enabled flag changed.
  static void EnabledChanged(Behaviour& behaviour);
  // Disable and destroy callbacks of a whole subtree (or of one behaviour) that is about to be freed.
  static void Destroying(SceneObject& root);
  static void Destroying(Behaviour& behaviour);

  static bool NeedsStart(const Behaviour& b);
  static void Start(Behaviour& b);
  static void FixedUpdate(Behaviour& b);
  static void Update(Behaviour& b);
  static void LateUpdate(Behaviour& b);
  static void ApplicationPause(Behaviour& b, bool paused);
  static void ApplicationFocus(Behaviour& b, bool focused);
  static void ApplicationQuit(Behaviour& b);
  static bool started(const Behaviour& b);
  static int order(const Behaviour& b, bool late);
  static std::uint64_t sequence(const Behaviour& b);
  static void SetSequence(Behaviour& b, std::uint64_t sequence);

 private:
  static bool ShouldBeActive(const SceneObject& o);
  static void Wake(Behaviour& b);
  static void Enable(Behaviour& b);
  static void Disable(Behaviour& b);
  static void DisableSubtree(SceneObject& object);
  static void DestroySubtree(SceneObject& object);
};

}  // namespace quarnel
