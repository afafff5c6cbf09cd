/*
 * Turns each character's movement or locked target into a facing direction, a body rotation, a
 * displacement and animator values. CharacterWatchSystem writes the watch direction,
 * RotationAnimSystem turns it in place, and WatchCharacterSystem normalises it and rotates the
 * body towards it; the later two act on the current wish only when they run after the first.
 * MoveCharacterSystem takes its displacement from root motion, not from the wish, while
 * AnimationCharacterSystem reads the body rotation that WatchCharacterSystem changes.
 * AnimationCustomSystem stands apart and answers caught animation events with callbacks.
 */
#include "combat/character/CharacterSystems.h"

#include <algorithm>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "runtime/composers/AnimationComposers.h"

using quarnel::Quaternion;
using quarnel::Vector2;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
// Vectors this short count as zero, as the engine's comparisons do.
constexpr float kZeroSqr = 1e-10f;
// A length, not a square: kZeroSqr is its square, so both tests cut off at 1e-5.
constexpr float kNormaliseMin = 1e-5f;

// Dereferences the controller unchecked, so callers test it for null first.
quarnel::Transform& Body(GameEntity* entity) {
  return entity->character()->controller->object().transform();
}
}  // namespace

// Slerps by the share of the angle that this step allows: 90 degrees apart with maxDegrees 30
// gives 1/3. The cap at 1 makes a step larger than the angle end on `to` instead of passing it.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Quaternion::Angle(from, to);
  // Equal rotations leave here, since the division below would be by zero.
  if (angle == 0) return to;
  return Quaternion::Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

CharacterWatchSystem::CharacterWatchSystem(Contexts& contexts)
    : _contexts(contexts),
      _group(
          contexts.game->GetGroup(AllOf(GameMatcher::MovementCharacter(), GameMatcher::CharacterTarget()))) {}

void CharacterWatchSystem::Execute() {
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    const int id = entity->characterTarget()->targetEntity;
    if (id == -1) {
      entity->ReplaceWatchDirection(entity->movementCharacter()->dir);
      continue;
    }
    // The null test has to come first, as the other conditions dereference the target. A missing
    // position on either side also drops the lock, because the subtraction below needs both.
    GameEntity* target = ContextsExtensions::GetEntityWithId(_contexts.game, id);
    if (!target || target->isDisable() || target->hasDead() || !target->hasPosition() ||
        !entity->hasPosition()) {
      // The watch direction keeps its old value in this pass; the next one finds -1 and takes the
      // movement direction.
      entity->ReplaceCharacterTarget(-1);
      continue;
    }
    // Normalised in three dimensions before the height is dropped, so the stored pair can be
    // shorter than 1: an offset of (3, 4, 0) is stored as (0.6, 0). WatchCharacterSystem brings it
    // back to unit length.
    const Vector3 d = (target->position()->Value() - entity->position()->Value()).normalized();
    entity->ReplaceWatchDirection({d.x, d.z});
  }
}

RotationAnimSystem::RotationAnimSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AnimationMove(), GameMatcher::Character(), GameMatcher::WatchDirection())
              .NoneOf(GameMatcher::Disable(), GameMatcher::DestroyEntity()))) {}

void RotationAnimSystem::Execute() {
  for (GameEntity* entity : _group.GetEntities()) {
    Vector2& w = entity->mutableWatchDirection()->dir;
    if (w.x == 0 && w.y == 0) continue;
    const AnimationMoveObj* motion = entity->animationMove()->movementObj;
    if (!motion) continue;
    const Quaternion q = motion->rotationSpeed();
    const Vector3 r = q * Vector3{w.x, 0, w.y};
    const Vector3 s = q * Vector3{r.x, r.z, 0};
    w = {s.x, s.y};
  }
}

MoveCharacterSystem::MoveCharacterSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::AnimationMove(), GameMatcher::Character())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

void MoveCharacterSystem::Execute() {
  const float delta = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities()) {
    const AnimationMoveObj* motion = entity->animationMove()->movementObj;
    auto* controller = entity->character()->controller;
    if (!motion || !controller) continue;
    const Vector3 v = motion->currentSpeed();
    if (v.sqrMagnitude() < kZeroSqr) continue;
    const float k = entity->character()->moveSpeed * delta;
    const float height = entity->hasPosition() ? entity->position()->Value().y : 0.0f;
    // Only the horizontal part is scaled by time. The vertical part is the whole height, so a body
    // at 0.3 is asked to move down 0.3 in this one step.
    controller->Move({v.x * k, -height, v.z * k});
  }
}

WatchCharacterSystem::WatchCharacterSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::Character(), GameMatcher::WatchDirection())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

void WatchCharacterSystem::Execute() {
  const float delta = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities()) {
    Vector2& dir = entity->mutableWatchDirection()->dir;
    // Too short a wish becomes exactly zero, which is what makes the equality test on the next
    // line reliable.
    dir = dir.magnitude() > kNormaliseMin ? dir.normalized() : Vector2{0, 0};
    if (dir.x == 0 && dir.y == 0) continue;
    if (!entity->character()->controller) continue;
    quarnel::Transform& body = Body(entity);
    const Quaternion look = Quaternion::LookRotation({dir.x, 0, dir.y});
    // The limit scales with the frame: a speedRotation of 360 at a delta of 0.02 s allows 7.2
    // degrees.
    body.SetRotation(RotateTowards(body.rotation(), look, entity->character()->speedRotation * delta));
  }
}

AnimationCharacterSystem::AnimationCharacterSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(
          AllOf(GameMatcher::Animation(), GameMatcher::Character(), GameMatcher::MovementCharacter())
              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

void AnimationCharacterSystem::Execute() {
  // The share of the remaining gap closed in this frame: 0.26 at 0.02 s. A long frame of 0.1 s
  // would give 1.3 and overshoot, so it is clamped to 1 and lands on the target value.
  const float t = std::clamp(13 * quarnel::Time::deltaTime(), 0.0f, 1.0f);
  for (GameEntity* entity : _group.GetEntities()) {
    quarnel::Animator* animator = entity->animation()->animator;
    if (!animator || !entity->character()->controller) continue;
    const Vector2 move = entity->movementCharacter()->dir;
    // The inverse rotation takes the world-space move into the body's frame. A body facing +x that
    // moves along +x gets (0, 0, 1), so "x" tends to 0 and "y", fed from z, to 1.
    const Vector3 m = Body(entity).rotation().inverse() * Vector3{move.x, 0, move.y};
    const float x = animator->GetFloat("x");
    const float y = animator->GetFloat("y");
    animator->SetFloat("x", x + (m.x - x) * t);
    animator->SetFloat("y", y + (m.z - y) * t);
  }
}

AnimationCustomSystem::AnimationCustomSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::AnimCatcher(), GameMatcher::AnimCatchedCustomEvent()).Added()) {}

// Execute dereferences both components and the action without further tests, so all three must
// hold here.
bool AnimationCustomSystem::Filter(GameEntity* entity) {
  return entity->hasAnimCatcher() && entity->hasAnimCatchedCustomEvent() &&
         entity->animCatchedCustomEvent()->action;
}

void AnimationCustomSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    const auto& actions = *entity->animCatchedCustomEvent()->action;
    // An event with no entry, or with an empty callback, is passed over.
    auto it = actions.find(entity->animCatcher()->catchedEvent);
    if (it != actions.end() && it->second) it->second();
  }
}
