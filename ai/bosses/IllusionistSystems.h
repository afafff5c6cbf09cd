#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The illusionist: stage 1 changes between inspect (hops and shooting runs), shockwave and circle; below
// 75 % health it hides behind three copies (stage 2); when the last copy dies it returns and summons
// helpers (stage 3). Its death kills every copy and helper.

namespace illusionist {
// The illusionist's actions; the number is what its record keeps as the last one (None before the first).
enum State { None = -1, Inspect = 0, ShockWave = 1, Circle = 2, Helpers = 3 };

// Creates `count` illusionists around the boss room's spawn point on sampled mesh points (a failed sample
// skips one); copies (hide) belong to the caster, who then hides. Returns how many were made.
int SetIllusions(Contexts& contexts, Services& services, GameEntity* caster, int count, bool hide);
// True while the illusionist waits for its cast event ("UseSkill").
bool WaitsForCast(GameEntity* e);
// Ends a cast whose event never came as the event would have: the blast is dropped, copies and helpers
// still come, so that the fight goes on.
void EndCast(Contexts& contexts, Services& services, GameEntity* e);
// Illusionists alive, hidden ones included.
int LiveIllusionists(Contexts& contexts);
}  // namespace illusionist

// Picks the next state a moment after an action ends: inspect, shockwave or circle, never the last one
// twice; in stage 3 helpers come first while few illusionists are alive.
class IllusionistActivatedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  IllusionistActivatedSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// A hop of the inspect state has ended: a shooting run follows.
class IllusionistAfterInspectSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistAfterInspectSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The real illusionist died: every copy and helper dies with it.
class IllusionistDead final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistDead(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The summon's cast event ends the helpers state.
class IllusionistAfterHelpersSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistAfterHelpersSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The shockwave state begins: walks near the player and shows its tell.
class IllusionistShockwaveMove final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistShockwaveMove(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Arrived for the shockwave: starts the cast.
class IllusionistShockwaveUse final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistShockwaveUse(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The shockwave's cast event: a damage area around the illusionist, and the state ends.
class IllusionistShockwaveBoom final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  IllusionistShockwaveBoom(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// A summon's cast event: the copies (stage 2, the caster hides) or the helpers (stage 3).
class IllusionistSpawnIllusions final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  IllusionistSpawnIllusions(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// The circle state begins: the firing animation and its tell.
class IllusionistCircleMovementBegin final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistCircleMovementBegin(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Stage 2 reached: asks for the copies.
class IllusionistSecondStageSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistSecondStageSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Copies asked for: starts the summon cast and shows its tell.
class IllusionistMultipleSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistMultipleSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The last copy died: the illusionist comes back in stage 3.
class IllusionistPartialDeadSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistPartialDeadSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Helpers asked for: starts the summon cast and shows its tell.
class IllusionistSpawnHelpersSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistSpawnHelpersSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Below the stage-two share of its health in stage 1: ends what it does and enters stage 2.
class IllusionistCheckHealthSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit IllusionistCheckHealthSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Hops while inspecting (execute) and counts the inspect state down (cleanup).
class IllusionistInspectSystem final : public quarnel::ecs::IExecuteSystem,
                                       public quarnel::ecs::ICleanupSystem {
 public:
  explicit IllusionistInspectSystem(Contexts& contexts);
  void Execute() override;
  void Cleanup() override;

 private:
  quarnel::ecs::Group<GameEntity>& _hopping;
  quarnel::ecs::Group<GameEntity>& _inspecting;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

// Every frame of the circle state: a shot at each interval until the state's time is over, then the
// firing animation stops and the state ends.
class IllusionistCircleMovementShoot final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit IllusionistCircleMovementShoot(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};
