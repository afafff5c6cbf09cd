#pragma once

#include <vector>

#include "combat/skills/BuffLedger.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

// The buff effects: each added when its buff entity first lives and taken away once when it ends (see
// BuffLedger), so a buff whose end was missed can not stay applied.

// Attack speed on the target's chosen ranged weapon; the weapon chosen at the end loses it again.
class AttackSpeedBuff final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AttackSpeedBuff(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _buffs;
  BuffLedger _ledger;
};

// The sum of the absorb buffs on the target; none left removes the component. The sum is the share of each
// hit's damage points that DamageDealSystem takes away.
class BuffAbsorbSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit BuffAbsorbSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _buffs;
  BuffLedger _ledger;
};

// Reflect chance on the target, shared with the reflect boosters: the factor already there stays. The
// chance (0..1) is rolled per bullet hit; the factor multiplies the reflected bullet's damage.
class BuffReflectSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit BuffReflectSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _buffs;
  BuffLedger _ledger;
};

// The character's skill visual is on while a skill buff lives.
class RageVisualSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit RageVisualSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _buffs;
  BuffLedger _ledger;
};

// The animator bool "Absorb" follows the absorb component.
class BuffAnimSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit BuffAnimSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
