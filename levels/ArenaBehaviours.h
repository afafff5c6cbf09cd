#pragma once

#include <functional>
#include <span>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Math.h"
#include "platform/ecs/Entity.h"
#include "platform/engine/Behaviour.h"
#include "platform/physics/TriggerReceiver.h"

namespace quarnel {
class SceneObject;
class Transform;
}  // namespace quarnel
namespace quarnel::levels {
class CustomRoomController;
}

// An arena room: its door pieces, closed while it fights.
class ArenaAreaController : public quarnel::Behaviour {
 public:
  std::vector<quarnel::SceneObject*> blocks;

  void Activate();    // the doors close
  void Deactivate();  // the doors open
};

// A trigger that calls its callbacks whenever a collider enters one of its object's trigger volumes.
class ArenaActivatorController final : public quarnel::Behaviour, public quarnel::physics::TriggerReceiver {
 public:
  std::vector<std::function<void()>> onActivate;

  void OnTriggerEnter(quarnel::physics::Collider& other) override;
};

// One trigger box of an arena, in world space.
struct ActivatorBox {
  quarnel::Vector3 center;
  quarnel::Vector3 size;
};

// The spawner of an ordinary arena, at the room's centre.
class SpawnerController final : public ArenaAreaController {
 public:
  float radiusSpawn = 0;  // world units about the centre where enemies may stand; also sizes the roster
  quarnel::Transform* transformCenter = nullptr;

  // Binds the arena entity, held by handle.
  void Init(GameEntity* arena);
  // The arena entity, owned by the game context; null before Init or once it is destroyed.
  GameEntity* Entity() const { return _entity.get(); }
  ArenaActivatorController* arenaActivator() const { return _arenaActivator; }

  // Trigger colliders on the spawner's own object ("PlayerInteractible"); entering one wakes the arena
  // unless it is won.
  void RegisterActivators(std::span<const ActivatorBox> boxes, int activatorLayer);

 private:
  quarnel::ecs::EntityHandle<GameEntity> _entity;
  ArenaActivatorController* _arenaActivator = nullptr;
};

// On the boss room's template: makes the room's arena entity when the room is created.
class BossArenaController final : public quarnel::Behaviour {
 public:
  ArenaActivatorController* arenaController = nullptr;
  ArenaAreaController* spawnerController = nullptr;
  quarnel::levels::CustomRoomController* roomController = nullptr;  // not read

 protected:
  void Awake() override;
};

// On the finish room's template: the player reached the end of the stage. Only the player gets in: its
// object sits on the "PlayerInteractible" layer.
class FinishTrigger final : public quarnel::Behaviour, public quarnel::physics::TriggerReceiver {
 public:
  void OnTriggerEnter(quarnel::physics::Collider& other) override;
};
