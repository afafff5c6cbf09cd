/*
 * Answers the AI's sight questions with raycasts: SightBlocked takes its origin from EyeOf and
 * casts through RayHits, using a mask prepared beforehand.
 */
#include "ai/core/AiQueries.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

using quarnel::Vector3;

namespace ai {

int LayerBit(const quarnel::Layers& layers, const char* name) {
  return static_cast<int>(quarnel::physics::LayerBit(layers.NameToLayer(name)));
}

int SightMask(const quarnel::Layers& layers) {
  // The player's layer must be left out: the ray ends near the player, who would otherwise count
  // as blocking the view.
  return ~(LayerBit(layers, "Player") | LayerBit(layers, "Ignore Raycast"));
}

bool RayHits(quarnel::physics::Physics& physics, Vector3 origin, Vector3 direction, float length, int mask,
             quarnel::physics::RaycastHit* hit) {
  if (!(length > 0) || direction.sqrMagnitude() == 0) return false;
  return physics.Raycast(origin, direction, length, static_cast<quarnel::physics::LayerMask>(mask), hit);
}

Vector3 EyeOf(GameEntity* entity) {
  if (entity->hasCharacter() && entity->character()->point) return entity->character()->point->position();
  return entity->position()->Value();
}

bool SightBlocked(quarnel::physics::Physics& physics, GameEntity* enemy, Vector3 target, int sightMask) {
  // Direction and length are measured from Position while the ray starts at the eye, so it runs
  // parallel to that line: an eye 1.5 above Position gives a ray ending 1.5 above the target.
  const Vector3 d = target - enemy->position()->Value();
  return RayHits(physics, EyeOf(enemy), d.normalized(), d.magnitude(), sightMask);
}

}  // namespace ai
