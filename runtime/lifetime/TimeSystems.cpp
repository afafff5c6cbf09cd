/*
 * Holds the time-driven systems: ages grow each pass, and entities that reach their lifetime or
 * whose tween has ended are marked for destruction, not destroyed on the spot. TimeSystem supplies
 * the age that LifeTimeSystem compares. The scale set by TimeDeltaSystem changes the frame time
 * that TimeSystem adds.
 */
#include "runtime/lifetime/TimeSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"

using quarnel::Time;

TimeSystem::TimeSystem(Contexts& contexts) : group_(contexts.game->GetGroup(GameMatcher::Time())) {}

void TimeSystem::Execute() {
  const float delta = Time::deltaTime();
  for (GameEntity* entity : group_.GetEntities()) entity->mutableTime()->value += delta;
}

LifeTimeSystem::LifeTimeSystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(quarnel::ecs::AllOf(GameMatcher::LifeTime(), GameMatcher::Time()))) {}

void LifeTimeSystem::Execute() {
  // Reaching the limit is enough: with a LifeTime of 2, an age of exactly 2 marks the entity.
  for (GameEntity* entity : group_.GetEntities(buffer_))
    if (entity->time()->value >= entity->lifeTime()->time) entity->isDestroyEntity(true);
}

TweenSystem::TweenSystem(Contexts& contexts) : group_(contexts.game->GetGroup(GameMatcher::TweenObj())) {}

void TweenSystem::Execute() {
  for (GameEntity* entity : group_.GetEntities(buffer_)) {
    const quarnel::Sequence* seq = entity->tweenObj()->seq.get();
    // A missing sequence counts as an ended one.
    if (!seq || !seq->IsActive()) entity->isDestroyEntity(true);
  }
}

void TweenSystem::TearDown() {
  for (GameEntity* entity : group_.GetEntities(buffer_))
    if (quarnel::Sequence* seq = entity->tweenObj()->seq.get()) seq->Kill();
}

TimeDeltaSystem::TimeDeltaSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::TimeDelta().Added()) {}

bool TimeDeltaSystem::Filter(GameEntity* entity) {
  return entity->hasTimeDelta();
}

void TimeDeltaSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Only the first collected entity is read, and the list must not be empty.
  Time::SetTimeScale(entities.front()->timeDelta()->value);
}

AnimationCatchClean::AnimationCatchClean(Contexts& contexts)
    : group_(contexts.game->GetGroup(GameMatcher::AnimCatcher())) {}

void AnimationCatchClean::Cleanup() {
  // Removal takes the entity out of the group, so the loop runs over the buffer.
  for (GameEntity* entity : group_.GetEntities(buffer_)) entity->RemoveAnimCatcher();
}
