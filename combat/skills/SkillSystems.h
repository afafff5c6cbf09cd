#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

struct Services;

// The hero skill: charging, the press, its use, the explosion boosters and the lightning aura.

// Charges every skill by the frame's game time until it is full; the last step may pass the recharge time.
class SkillCooldownSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit SkillCooldownSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _skills;
};

// A press of the skill button uses a full charge; without one it is ignored and not remembered.
class SkillCheckSystem final : public quarnel::ecs::ReactiveSystem<InputEntity> {
 public:
  explicit SkillCheckSystem(Contexts& contexts);

 protected:
  bool Filter(InputEntity* entity) override;
  void Execute(const std::vector<InputEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _players;
};

// A used skill gives the chosen hero's buff; the use flag lasts one pass.
class UseSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                             public quarnel::ecs::ICleanupSystem {
 public:
  explicit UseSkillSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _using;
  std::vector<GameEntity*> _buffer;
};

// With explosion boosters, every skill use blasts around the user: E + E·L·0.15 within 3 units.
class SkillExplosionSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit SkillExplosionSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// With a lightning weapon, the aura lives exactly as long as the character has any absorb buff.
class UltiAddElectricSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  // The aura hits the "Enemy" and "Player" layers of the services' engine.
  UltiAddElectricSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  int _fighters;  // the bits of both fighting layers
};
