#pragma once

#include <string_view>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

// The play scene's sound cues: game events turned into sound requests.

// A weapon fires or a melee attack starts: its current shot sound, then a random next one.
class AudioShotSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AudioShotSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override { return entity->hasSoundShot(); }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  AudioContext& audio_;
};

// The hero skill is used: one "Skill" per pass.
class AudioSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr std::string_view AUDIOID = "Skill";
  explicit AudioSkillSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  AudioContext& audio_;
};

// The skill cooldown becomes full: one "SkillReady" per pass.
class AudioSkillReady final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr std::string_view SKILLREADY = "SkillReady";
  explicit AudioSkillReady(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  AudioContext& audio_;
};

// The low-health loop: starts once when the player's health falls below a quarter, ends its loop when it
// rises above.
class AudioLowHp final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                         public quarnel::ecs::ITearDownSystem {
 public:
  static constexpr std::string_view LOWHP = "LowHp";
  explicit AudioLowHp(Contexts& contexts);
  void TearDown() override;

 protected:
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  // Lets the held loop finish its current pass and forgets it.
  void EndLoop();

  AudioContext& audio_;
  quarnel::ecs::EntityHandle<AudioEntity> currentSound_;
};

// A damage request: "DamagePlayer" against the player, else "DamageEnemy".
class EnemyHitAudioSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr std::string_view DAMAGEPLAYER = "DamagePlayer";
  static constexpr std::string_view DAMAGEENEMY = "DamageEnemy";
  explicit EnemyHitAudioSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override { return entity->hasSetDamage(); }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  AudioContext& audio_;
};
