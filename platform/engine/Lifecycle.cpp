/*
 * Moves behaviours through their life by flags stored on them: awake_, enableCalled_, started_ and
 * destroyed_ record which callbacks have run, so a repeated or nested request does nothing twice.
 * Activity flows down the object tree from parent to child, and changes in it lead to Wake, Enable
 * or Disable. Start comes later, for behaviours that NeedsStart accepts, and puts them among the
 * world's callbacks. Destruction disables first and destroys afterwards. User code runs through
 * one guard that logs exceptions instead of passing them on.
 */
#include "platform/engine/Lifecycle.h"

#include <string>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace quarnel {
namespace {

// Falls back to the compiler's type name when the behaviour's type is not registered. It is called
// from the catch handlers, so the text is built only after a failure.
std::string Where(const Behaviour& b, const char* callback) {
  const TypeInfo* type = TypeRegistry::global().TypeOf(b);
  return std::string(callback) + " of '" + b.name() + "' (" + (type ? type->name() : typeid(b).name()) + ")";
}

// An exception ends here, so one failing callback does not stop the loop that is running the
// others. Callers set their flags before calling, so a callback that throws still counts as having
// run.
template <class F>
void Call(Behaviour& b, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e, Where(b, callback));
  } catch (...) {
    Log::Write(LogType::Exception, "unknown exception", Where(b, callback));
  }
}

}  // namespace

// Reads the parent's stored state instead of climbing to the root, so a parent must be refreshed
// before its children. A root without a loaded scene is inactive, which keeps detached trees
// silent.
bool Lifecycle::ShouldBeActive(const SceneObject& o) {
  if (!o.activeSelf() || o.destroying_) return false;
  if (o.parent()) return o.parent()->activeInHierarchy();
  return o.scene() && o.scene()->isLoaded();
}

void Lifecycle::Wake(Behaviour& b) {
  if (b.awake_) return;
  // Set before the call: an Awake that toggles its own enabled flag comes back here and must not
  // run again.
  b.awake_ = true;
  Call(b, "Awake", [&] { b.Awake(); });
}

void Lifecycle::Enable(Behaviour& b) {
  if (b.enableCalled_ || !b.enabled_ || b.destroyed_) return;
  b.enableCalled_ = true;
  // Before the first Start the behaviour only makes the world note pending starts, and Start does
  // the joining. After that Start will not run again, so a re-enabled behaviour has to join here.
  if (b.started_)
    Engine::current().world().JoinCallbacks(b);
  else
    Engine::current().world().StartsPending();
  Call(b, "OnEnable", [&] { b.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& b) {
  // Pairs each OnDisable with an earlier OnEnable: a behaviour that was woken while its enabled
  // flag was off gets neither.
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Engine::current().world().LeaveCallbacks(b);
  Call(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Refresh(SceneObject& o) {
  const bool active = ShouldBeActive(o);
  // Descendants depend on this object only through this state, so when it has not changed the
  // whole subtree can be skipped.
  if (active == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = active;
  if (active) {
    // Callbacks may add components or switch the object off again: re-check on every step.
    for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
      auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
      if (!b || b->destroyed_) continue;
      Wake(*b);
      // Awake may have switched the object off, and then OnEnable must wait for the next
      // activation.
      if (o.activeInHierarchy_) Enable(*b);
    }
  } else {
    Engine& engine = Engine::current();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
      if (!b) continue;
      // Deactivating the object stops the behaviour's routines even if the behaviour was already
      // disabled. EnabledChanged makes no such call when only the flag is cleared.
      engine.routines().StopOwner(b);
      Disable(*b);
    }
  }
  // Runs after this object's own callbacks, so parents wake before their children. The size is
  // read again on each step because callbacks may add children.
  for (std::size_t i = 0; i < o.children_.size(); ++i) Refresh(*o.children_[i]);
}

void Lifecycle::Added(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  SceneObject& o = b->object();
  if (!o.activeInHierarchy()) return;
  Wake(*b);
  if (o.activeInHierarchy()) Enable(*b);
}

void Lifecycle::EnabledChanged(Behaviour& b) {
  if (!b.object().activeInHierarchy() || b.destroyed_) return;
  if (b.enabled_) {
    Wake(b);
    Enable(b);
  } else {
    Disable(b);
  }
}

void Lifecycle::DisableSubtree(SceneObject& o) {
  const bool wasActive = o.activeInHierarchy_;
  o.activeInHierarchy_ = false;
  // Makes ShouldBeActive false from here on, so a callback that calls for a refresh cannot bring
  // the object back to life.
  o.destroying_ = true;
  Engine& engine = Engine::current();
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
    if (!b) continue;
    engine.routines().StopOwner(b);
    if (wasActive) Disable(*b);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) DisableSubtree(*o.children_[i]);
}

void Lifecycle::DestroySubtree(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
    if (!b || b->destroyed_) continue;
    // Set before OnDestroy so that a nested destroy of the same behaviour is skipped.
    b->destroyed_ = true;
    // A behaviour that was never active has not seen Awake, so it gets no OnDestroy either.
    if (b->awake_) Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
    // Stops routines a second time, since OnDisable or OnDestroy could have started new ones after
    // the first stop.
    Engine::current().routines().StopOwner(b);
    Engine::current().world().Unregister(*b);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) DestroySubtree(*o.children_[i]);
}

// Two full passes: every OnDisable in the subtree runs before the first OnDestroy, so no behaviour
// is destroyed while others in the tree are still enabled.
void Lifecycle::Destroying(SceneObject& root) {
  DisableSubtree(root);
  DestroySubtree(root);
}

void Lifecycle::Destroying(Behaviour& b) {
  if (b.destroyed_) return;
  Engine::current().routines().StopOwner(&b);
  Disable(b);
  b.destroyed_ = true;
  if (b.awake_) Call(b, "OnDestroy", [&] { b.OnDestroy(); });
  Engine::current().world().Unregister(b);
}

bool Lifecycle::NeedsStart(const Behaviour& b) {
  return !b.started_ && b.enableCalled_ && b.isActiveAndEnabled();
}

void Lifecycle::Start(Behaviour& b) {
  b.started_ = true;
  // Joins before the callback: if Start disables the behaviour, Disable takes it out again.
  // Joining afterwards would leave a disabled behaviour in the lists.
  Engine::current().world().JoinCallbacks(b);
  Call(b, "Start", [&] { b.Start(); });
}

void Lifecycle::FixedUpdate(Behaviour& b) {
  Call(b, "FixedUpdate", [&] { b.FixedUpdate(); });
}
void Lifecycle::Update(Behaviour& b) {
  Call(b, "Update", [&] { b.Update(); });
}
void Lifecycle::LateUpdate(Behaviour& b) {
  Call(b, "LateUpdate", [&] { b.LateUpdate(); });
}
void Lifecycle::ApplicationPause(Behaviour& b, bool paused) {
  Call(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
}
void Lifecycle::ApplicationFocus(Behaviour& b, bool focused) {
  Call(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); });
}
void Lifecycle::ApplicationQuit(Behaviour& b) {
  Call(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); });
}

bool Lifecycle::started(const Behaviour& b) {
  return b.started_;
}
int Lifecycle::order(const Behaviour& b, bool late) {
  return late ? b.lateOrder_ : b.order_;
}
std::uint64_t Lifecycle::sequence(const Behaviour& b) {
  return b.sequence_;
}
void Lifecycle::SetSequence(Behaviour& b, std::uint64_t sequence) {
  b.sequence_ = sequence;
}

}  // namespace quarnel
