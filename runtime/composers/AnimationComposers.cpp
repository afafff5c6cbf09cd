/*
 * Connects animated objects to their entities: root motion becomes a speed and a turn that others
 * read, animation events become AnimCatcher values, and a companion object gets an entity of its
 * own.
 */
#include "runtime/composers/AnimationComposers.h"

#include <cmath>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Transform.h"
#include "runtime/core/Services.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::Quaternion;
using quarnel::Vector3;

// The result divides the speed and stays within 0.75 to 1. With a unit forward, a step straight
// ahead has dot 1, so 0.25 * 2 = 0.5 gives 0.875; a sideways or zero step has dot 0, is clamped to
// 1 and gives 1.
float AnimationMoveObj::SpeedCorrection(Vector3 step, Vector3 forward) {
  const float length = step.magnitude();
  const Vector3 direction = length > 0 ? step / length : Vector3::zero();
  const float t = quarnel::math::Clamp01(std::fabs(0.75f - Vector3::Dot(direction, forward)) * 2.0f);
  return quarnel::math::Lerp(0.75f, 1.0f, t);
}

void AnimationMoveObj::InitComposer(GameEntity* entity) {
  entity->AddAnimationMove(this);
  if (animator) animator->applyRootMotion = true;
}

void AnimationMoveObj::OnAnimatorMove(quarnel::Animator& /*animator*/, Vector3 worldDelta,
                                      Quaternion deltaRotation, float deltaTime) {
  // A zero deltaTime keeps the last speed, but the turn is still replaced.
  if (deltaTime != 0)
    currentSpeed_ = worldDelta / deltaTime / SpeedCorrection(worldDelta, transform().forward());
  _rotationSpeed = deltaRotation;
}

void AnimationEventCatch::InitComposer(GameEntity* entity) {
  entity_ = entity;
}

void AnimationEventCatch::OnAnimationEvent(quarnel::Animator& /*animator*/,
                                           const quarnel::AnimationEvent& event) {
  // Events meant for other receivers of the object (sounds, footsteps) are theirs.
  if (event.function != kFunction) return;
  if (GameEntity* entity = entity_.get()) entity->ReplaceAnimCatcher(std::string(event.parameter));
}

// The bound entity must already have a position, which places the new one.
void AttachComposer::InitComposer(GameEntity* entity) {
  const int id = services().id->GetNextId();
  GameEntity* attachment = contexts().game->CreateEntity();
  attachment->AddLoadAsset(loadString, entity->position()->Value(), Quaternion::identity(), nullptr);
  ChildParentExtensions::SetParentPositions(attachment, entity, Vector3::zero());
  attachment->AddId(id);
  // An existing list grows in place; otherwise (1, id) makes a list of one element holding id.
  if (entity->hasAttachEntities())
    entity->attachEntities()->entities->push_back(id);
  else
    entity->AddAttachEntities(std::make_shared<std::vector<int>>(1, id));
}
