#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/components/IWeapon.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/ecs/ReactiveSystem.h"

class SCRBoosterConfig;
struct Services;

// The "Booster" feature's systems: the offer, the owned boosters and the nine kinds of effect.

// A touched pickup draws an offer of different boosters and stops the game for the choice; with an empty
// catalogue there is nothing to offer and the game goes on.
class BoosterTakenSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  BoosterTakenSystem(Contexts& contexts, const SCRBoosterConfig& boosters);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  const SCRBoosterConfig& _boosters;
};

// A chosen booster becomes a TotalGame entity from its blueprint, owned for the rest of the run.
class BoosterAddSystem final : public quarnel::ecs::ReactiveSystem<TotalGameEntity> {
 public:
  // The catalogue is the one the services hand down.
  BoosterAddSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(TotalGameEntity* entity) override;
  void Execute(const std::vector<TotalGameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  const SCRBoosterConfig& _boosters;
};

// One kind of booster: applies each owned booster entity of the kind, on the choice and again whenever
// the stage start replaces its Booster component. In the kinds below, v is the booster's value: a fraction
// of the stat (0.1 = +10%) for health, damage, crit, skill, money and life steal, damage points for the
// explosion, a 0..1 chance for reflect.
class BoosterKindSystem : public quarnel::ecs::ReactiveSystem<TotalGameEntity> {
 protected:
  BoosterKindSystem(Contexts& contexts, const quarnel::ecs::Matcher& effect);

  bool Filter(TotalGameEntity* entity) override;
  void Execute(const std::vector<TotalGameEntity*>& entities) override;
  virtual void Apply(TotalGameEntity& booster) = 0;

  // The one player of the stage, or null; entities of the game context, good for this pass.
  GameEntity* Player();
  // The stats of the player's chosen weapon (melee record first), or null.
  IWeapon* ChosenWeaponStats();
  GameEntity* ChosenWeapon();

  Contexts& _contexts;

 private:
  quarnel::ecs::Group<GameEntity>& _players;
};

// x = v + v·L·0.3 with L the player's level now, added to the player's explosion.
class BoosterExplosSystem final : public BoosterKindSystem {
 public:
  explicit BoosterExplosSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// More crit-helper bullets on the chosen weapon (0.4 of the damage each when first added).
class BoosterHelperSystem final : public BoosterKindSystem {
 public:
  explicit BoosterHelperSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// More life steal on the chosen weapon.
class BoosterVampiricSystem final : public BoosterKindSystem {
 public:
  explicit BoosterVampiricSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// Raises the coins of every enemy by each owned money booster once, by the truncated share: the enemies
// there when a booster is taken, and every enemy whose reward is set later in the run (enemies register
// after the stage start has applied the boosters again).
class BoosterMoneySystem final : public BoosterKindSystem, public quarnel::ecs::IGroupObserver {
 public:
  explicit BoosterMoneySystem(Contexts& contexts);
  ~BoosterMoneySystem() override;

  void OnEntityAdded(quarnel::ecs::GroupBase& group, quarnel::ecs::Entity* entity, int index,
                     quarnel::ecs::IComponent* component) override;
  void OnEntityRemoved(quarnel::ecs::GroupBase& group, quarnel::ecs::Entity* entity, int index,
                       quarnel::ecs::IComponent* component) override;

 protected:
  void Apply(TotalGameEntity& booster) override;

 private:
  // Applies to the enemy the owned money boosters it has not had yet, oldest first.
  void CatchUp(GameEntity& enemy);

  quarnel::ecs::Group<GameEntity>& _rewards;
  quarnel::ecs::Group<TotalGameEntity>& _owned;
  // Per enemy with a reward: the creation index of the newest money booster applied to it. Boosters are
  // only ever added during a run, so it marks every older one as applied too.
  std::unordered_map<GameEntity*, int> _raisedUpTo;
};

// Adds to the player's reflect chance; the damage factor is the first reflect booster's.
class BoosterReflectSystem final : public BoosterKindSystem {
 public:
  explicit BoosterReflectSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// Raises the player's maximum and current health by v of the current maximum (so it compounds).
class BoosterHealthSystem final : public BoosterKindSystem {
 public:
  explicit BoosterHealthSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// The chosen weapon's damage grows by v of itself.
class BoosterDamageSystem final : public BoosterKindSystem {
 public:
  explicit BoosterDamageSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// The chosen weapon's critical multiplier grows by v of itself.
class BoosterCritSystem final : public BoosterKindSystem {
 public:
  explicit BoosterCritSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// The skill's recharge time shrinks by v of itself.
class BoosterSkillSystem final : public BoosterKindSystem {
 public:
  explicit BoosterSkillSystem(Contexts& contexts);

 protected:
  void Apply(TotalGameEntity& booster) override;
};

// An open offer stops the game (state Booster); no offer is state Game.
class BoosterChooseState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit BoosterChooseState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};
