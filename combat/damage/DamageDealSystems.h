#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/services/SharedListPool.h"

// Credits each request made for a weapon to that weapon for this pass (WeaponDamageDeal).
class CharacterDamageOwnerSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                         public quarnel::ecs::ICleanupSystem {
 public:
  explicit CharacterDamageOwnerSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _deals;
  std::vector<GameEntity*> _buffer;
  SharedListPool<int> _dealLists;
};

// Life steal: the weapon's owner heals by a fraction of every requested amount, before the drop rules.
// Health never goes past the owner's maximum.
class VampiricSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit VampiricSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Resolves requests: dropped on dead or immune targets, absorbed in part, then taken from health.
class DamageDealSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                               public quarnel::ecs::ICleanupSystem {
 public:
  explicit DamageDealSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  quarnel::ecs::Group<GameEntity>& _requests;
  std::vector<GameEntity*> _buffer;
};
