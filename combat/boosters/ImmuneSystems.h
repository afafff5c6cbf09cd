#pragma once

#include <utility>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

// A living immunity buff makes its character immune; the buff's end clears it. A flag, not a count: of
// overlapping immunity buffs, the first to end ends the immunity.
class BuffImmunSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit BuffImmunSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// "Effects/EffectImmune" follows an immune character for as long as the immunity lasts; one per character.
class BuffImmunGraphSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit BuffImmunGraphSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  using Handle = quarnel::ecs::EntityHandle<GameEntity>;
  Contexts& _contexts;
  std::vector<std::pair<Handle, Handle>> _effects;  // character, its effect
};
