/*
 * Boss actions span many frames, so their delayed steps carry the boss's id and look it up again
 * when they fire, which drops the step if the boss has died or been removed in the meantime. Tells
 * are plain entities that ask for an effect to be loaded. The watchdog runs per frame over living,
 * enabled bosses of one kind and frees those stuck on a walk or on an animation event; what counts
 * as waiting and how the wait ends come from the caller.
 */
#include "ai/bosses/BossActions.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Sequence.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"
#include "runtime/transform/ChildParentExtensions.h"

namespace bosses {

GameEntity* LiveBoss(Contexts& contexts, int id) {
  GameEntity* boss = ContextsExtensions::GetEntityWithId(contexts.game, id);
  if (!boss || boss->hasDead() || boss->isDisable() || boss->isDestroyEntity()) return nullptr;
  return boss;
}

int BossId(GameEntity* boss, Services& services) {
  if (!boss->hasId()) boss->AddId(services.id->GetNextId());
  return boss->id()->value;
}

void AfterGameTime(Contexts& contexts, int id, float seconds, std::function<void(GameEntity*)> action) {
  Helpers::GetSequence(*contexts.game)
      ->AppendInterval(seconds)
      .AppendCallback([&contexts, id, action = std::move(action)] {
        if (GameEntity* boss = LiveBoss(contexts, id)) action(boss);
      });
}

void ShowTell(Contexts& contexts, GameEntity* boss, const char* effect) {
  GameEntity* tell = contexts.game->CreateEntity();
  ChildParentExtensions::SetParentPositions(tell, boss, quarnel::Vector3::zero());
  tell->AddLoadAsset(effect, Helpers::Position(boss), quarnel::Quaternion::identity(), nullptr);
}

void ShowTellAt(Contexts& contexts, quarnel::Vector3 at, const char* effect) {
  contexts.game->CreateEntity()->AddLoadAsset(effect, at, quarnel::Quaternion::identity(), nullptr);
}

BossActionWatchdog::BossActionWatchdog(Contexts& contexts, const quarnel::ecs::Matcher& boss, float limit,
                                       Test waiting, End end)
    : _group(contexts.game->GetGroup(
          quarnel::ecs::AllOf(boss, GameMatcher::Id()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _limit(limit),
      _waiting(std::move(waiting)),
      _end(std::move(end)) {}

void BossActionWatchdog::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* boss : _group.GetEntities(_buffer)) {
    if (boss->hasAIInspect() && boss->aIInspect()->time <= 0) {
      // The walking order's countdown ran out (the point cannot be reached or sampled): stop where it stands.
      boss->RemoveAIInspect();
      boss->ReplaceMovementCharacter({0, 0});
      if (boss->hasNavMeshAgent() && boss->navMeshAgent()->agent) boss->navMeshAgent()->agent->ResetPath();
    }
    const int id = boss->id()->value;
    if (!_waiting(boss)) {
      _waited.erase(id);
      continue;
    }
    // The full limit is put in only on the first waiting frame; later frames get the running
    // remainder back. With a limit of 3 and frames of 0.5 s, the sixth frame reaches 0 and ends
    // the action.
    float& left = _waited.try_emplace(id, _limit).first->second;
    left -= dt;
    if (left > 0) continue;
    // Dropped before the end runs, so the boss's next wait starts from the full limit.
    _waited.erase(id);
    quarnel::Log::Warning("boss action ended by its watchdog: the animation event did not come");
    _end(boss);
  }
}

}  // namespace bosses
