#include "platform/physics/Physics.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerReceiver.h"

namespace quarnel::physics {

// A trigger event with both colliders resolved before any handler runs, so a handler that switches a collider
// off cannot pull the ground from under the rest.
struct Physics::Pending {
  Collider* trigger;
  Collider* other;
  bool entered;
};

namespace {

constexpr const char* kSettingsPath = "Settings/Physics";
constexpr int kAfterInterface = 1000;

PhysicsSettings ReadSettings(Engine& engine) {
  if (!engine.resources().Resolve(kSettingsPath, {".json"})) return {};
  const PhysicsSettings* settings = engine.resources().Load<PhysicsSettings>(kSettingsPath);
  return settings ? *settings : PhysicsSettings{};
}

}  // namespace

Physics::Physics() {
  RegisterPhysicsTypes();
  Engine& engine = Engine::current();
  const PhysicsSettings settings = ReadSettings(engine);
  world_ = std::make_unique<PhysicsWorld>(settings.BuildMatrix(engine.layers()));
  world_->SetGravity(settings.gravity);
  colliders_.reserve(256);
  pending_.reserve(64);
  // Casts made in a frame's update see what the previous frame's update changed (a layer, a teleport), even
  // in frames without a fixed step.
  frameHook_ = engine.AddHook(FramePhase::Input, kAfterInterface, "physics frame sync", [this] {
    SyncTransforms();
    frameSynced_ = true;
  });
  // Nothing runs between the frame sync, the last input hook, and the frame's first fixed step: that step
  // starts from it. Later steps, and steps made outside a frame, sync again.
  beginHook_ = engine.AddHook(FramePhase::FixedStepBegin, 0, "physics sync", [this] {
    if (!std::exchange(frameSynced_, false)) SyncTransforms();
  });
  afterStepsHook_ =
      engine.AddHook(FramePhase::Tweens, -1000, "physics steps over", [this] { frameSynced_ = false; });
  endHook_ = engine.AddHook(FramePhase::FixedStepEnd, 0, "physics step", [this] { Simulate(); });
}

// The engine drops its hooks before its extensions.
Physics::~Physics() = default;

Physics& Physics::current() {
  return Of(Engine::current());
}

Physics& Physics::Of(Engine& engine) {
  return engine.extension<Physics>();
}

void Physics::Join(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
    colliders_.push_back(&collider);
}

void Physics::Leave(Collider& collider) {
  std::erase(colliders_, &collider);
}

void Physics::JoinBodies(Collider& collider) {
  bodies_.push_back(&collider);
}

void Physics::LeaveBodies(Collider& collider) {
  std::erase(bodies_, &collider);
}

int Physics::SphereCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                        std::span<SphereCastHit> hits, LayerMask mask) {
  return world_->SphereCast(origin, direction, radius, maxDistance, hits, mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, RaycastHit* hit) {
  return world_->Raycast(origin, direction, maxDistance, mask, hit);
}

void Physics::SyncTransforms() {
  for (Collider* c : colliders_) c->Sync();
}

void Physics::Simulate() {
  SyncTransforms();
  world_->Step(Time::fixedDeltaTime());
  for (Collider* c : bodies_) c->WriteBack();
  DispatchTriggers();
}

void Physics::DispatchTriggers() {
  pending_.clear();
  for (const TriggerEvent& e : world_->triggerEvents()) {
    Collider* trigger = Collider::From(e.trigger);
    Collider* other = Collider::From(e.other);
    if (trigger && other) pending_.push_back({trigger, other, e.entered});
  }
  for (const Pending& e : pending_) {
    for (const auto& component : e.trigger->object().components()) {
      auto* receiver = dynamic_cast<TriggerReceiver*>(component.get());
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (!receiver || !behaviour || !behaviour->isActiveAndEnabled()) continue;
      try {
        if (e.entered)
          receiver->OnTriggerEnter(*e.other);
        else
          receiver->OnTriggerExit(*e.other);
      } catch (const std::exception& ex) {
        Log::Exception(ex, e.trigger->object().name());
      }
    }
  }
}

}  // namespace quarnel::physics
