/*
 * Turns colliders entering arena and finish rooms into flags on the game context. Entering a
 * trigger volume runs the callbacks of ArenaActivatorController, and these set ArenaActivated on
 * an arena entity reached through a handle. The doors are not switched here: systems that react to
 * the flags call Activate and Deactivate on the room's controller.
 */
#include "levels/ArenaBehaviours.h"

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

void ArenaAreaController::Activate() {
  for (quarnel::SceneObject* block : blocks)
    if (block) block->SetActive(true);
}

void ArenaAreaController::Deactivate() {
  for (quarnel::SceneObject* block : blocks)
    if (block) block->SetActive(false);
}

void ArenaActivatorController::OnTriggerEnter(quarnel::physics::Collider&) {
  // A copy: a callback may change the list.
  const auto callbacks = onActivate;
  for (const auto& callback : callbacks)
    if (callback) callback();
}

void SpawnerController::Init(GameEntity* arena) {
  _entity = arena;
}

void SpawnerController::RegisterActivators(std::span<const ActivatorBox> boxes, int activatorLayer) {
  quarnel::SceneObject& self = object();
  _arenaActivator = &self.AddComponent<ArenaActivatorController>();
  const quarnel::Vector3 origin = self.transform().position();
  for (const ActivatorBox& box : boxes) {
    auto& collider = self.AddComponent<quarnel::physics::BoxCollider>();
    self.SetLayer(activatorLayer);
    collider.size = box.size;
    // A collider's centre is relative to its object, so a box at world x = 12 on a spawner at x =
    // 10 gets centre x = 2.
    collider.center = box.center - origin;
    collider.isTrigger = true;
  }
  // The entity is looked up on entry, not now, so Init may also run after this call; until then
  // entering does nothing.
  _arenaActivator->onActivate.push_back([this] {
    GameEntity* arena = _entity.get();
    if (arena && !arena->isArenaWon()) arena->isArenaActivated(true);
  });
}

void BossArenaController::Awake() {
  GameEntity* arena = ContextsOf(object().engine()).game->CreateEntity();
  arena->AddBossArena(object().transform().position());
  // The list starts empty but must exist, because SpawnBossSystem pushes the boss's id into it.
  arena->AddArena(spawnerController, std::make_shared<std::vector<int>>());
  if (!arenaController) return;
  arenaController->onActivate.push_back([handle = quarnel::ecs::EntityHandle<GameEntity>(arena)] {
    // A won boss room wakes again on entry (only the music restarts).
    if (GameEntity* room = handle.get()) room->isArenaActivated(true);
  });
}

void FinishTrigger::OnTriggerEnter(quarnel::physics::Collider&) {
  ContextsOf(object().engine()).game->isFinishStage(true);
}
