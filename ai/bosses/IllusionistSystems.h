#pragma once

#include <vector>

#include "data/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The illusionist: stage 1 changes between inspect (hops and shooting runs), shockwave and circle; below
// 75 % health it hides behind three copies (stage 2); when the last copy dies it returns and summons
// helpers (stage 3). Its death kills every copy and helper.

namespace illusionist {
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

// A reactive system of the illusionist with the contexts at hand.
class IllusionistReactive : public quarnel::ecs::ReactiveSystem<GameEntity> {
 protected:
  IllusionistReactive(Contexts& contexts, const quarnel::ecs::TriggerOnEvent& trigger)
      : ReactiveSystem(*contexts.game, trigger), _contexts(contexts) {}
  Contexts& _contexts;
};

#define QUARNEL_ILLUSIONIST_REACTIVE(Name)                           \
  class Name final : public IllusionistReactive {                    \
   public:                                                           \
    Name(Contexts& contexts, Services& services);                    \
                                                                     \
   protected:                                                        \
    bool Filter(GameEntity* entity) override;                        \
    void Execute(const std::vector<GameEntity*>& entities) override; \
                                                                     \
   private:                                                          \
    Services& _services;                                             \
  };

QUARNEL_ILLUSIONIST_REACTIVE(IllusionistActivatedSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistAfterInspectSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistDead)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistAfterHelpersSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistShockwaveMove)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistShockwaveUse)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistShockwaveBoom)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistSpawnIllusions)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistCircleMovementBegin)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistSecondStageSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistMultipleSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistPartialDeadSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistSpawnHelpersSystem)
QUARNEL_ILLUSIONIST_REACTIVE(IllusionistCheckHealthSystem)

#undef QUARNEL_ILLUSIONIST_REACTIVE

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

class IllusionistCircleMovementShoot final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit IllusionistCircleMovementShoot(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};
