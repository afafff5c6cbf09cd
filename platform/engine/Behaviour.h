#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Routine.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"

namespace quarnel {

// A component with an enabled flag and the engine's callbacks.
//   Awake: once, the first time the object is active in the hierarchy (even when not enabled).
//   OnEnable: each time it becomes enabled while its object is active in the hierarchy.
//   Start: once, before its first FixedUpdate or Update, after its first OnEnable.
//   OnDisable: at once, inside SetEnabled(false) or SetActive(false) (or when the object leaves the
//     active hierarchy), and before OnDestroy.
//   OnDestroy: when destroyed (at the end of the frame) or when its scene unloads; only if it woke.
// Every callback runs behind the exception barrier.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lower runs first; equal orders run in creation order. The late order sorts the late phase
  // separately (the global controller runs its update first and its late update last).
  void SetExecutionOrder(int order, int lateOrder);

  // Runs the routine's first step at once; it resumes once per frame after the updates and dies when
  // the object leaves the active hierarchy or the behaviour is destroyed. 0 when it already finished.
  RoutineScheduler::Id StartRoutine(Routine routine);
  void StopRoutine(RoutineScheduler::Id id);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base ones only tell the world that the behaviour has none of its own, so that it stops calling:
  // overrides never call them.
  virtual void FixedUpdate() { lacks_ |= 1u << CallbackList::kFixedUpdate; }
  virtual void Update() { lacks_ |= 1u << CallbackList::kUpdate; }
  virtual void LateUpdate() { lacks_ |= 1u << CallbackList::kLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class CallbackList;
  friend class Lifecycle;
  friend class ObjectBuilder;
  friend class World;

  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  int order_ = 0;
  int lateOrder_ = 0;
  unsigned lacks_ = 0;          // per callback: found to be the base's empty one
  std::uint64_t sequence_ = 0;  // creation order
  // Where the world's lists hold it, so leaving them costs no search.
  struct Slots {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kPending = kNone - 1;  // joining a callback list
    std::size_t update = kNone, joining = kNone;
    std::size_t calls[CallbackList::kCount] = {kNone, kNone, kNone};
  } slots_;
};

}  // namespace quarnel
