/*
 * Shared lookups for gameplay code: entity position and facing, the chosen weapon, weapon layer
 * masks, entity links behind colliders, and a weighted random choice. The entity getters don't
 * test for the components they read, so the caller must pass entities that have them.
 */
#include "runtime/shared/Helpers.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Random.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"

quarnel::Vector3 Helpers::Position(GameEntity* entity) {
  return entity->position()->Value();
}

quarnel::Vector3 Helpers::Forward(GameEntity* entity) {
  return entity->view()->view->Forward();
}

GameEntity* Helpers::GetChoosenWeapon(GameEntity* entity, Contexts& contexts) {
  return ContextsExtensions::GetEntityWithId(contexts.game, entity->weaponChoosen()->choosenWeapon);
}

// Sets every bit except those of the two layers: 3 and 5 clear 8 and 32, giving ~40, or -41. The &
// 31 keeps the shift within 0 to 31, so a layer of -1 clears bit 31.
int Helpers::LayerMaskWithout(int layerA, int layerB) {
  const std::uint32_t bits =
      (1u << (static_cast<std::uint32_t>(layerA) & 31u)) | (1u << (static_cast<std::uint32_t>(layerB) & 31u));
  return static_cast<int>(~bits);
}

int Helpers::GetWeaponLayerMask(const quarnel::Layers& layers, GameEntity* owner) {
  const int reward = layers.NameToLayer("Reward");
  return LayerMaskWithout(reward, owner->view()->view->Layer());
}

int Helpers::GetWeaponLayerMask(const quarnel::Layers& layers, GameEntity* owner, GameEntity* weapon) {
  const int mask = GetWeaponLayerMask(layers, owner);
  // The component holds a mask of layers to remove, not a layer number.
  return weapon->hasIgnoreLayers() ? mask & ~weapon->ignoreLayers()->layermask : mask;
}

void Helpers::SetGlobalMatcap(Services& services, int location) {
  GameRegistry::global().setGlobalMatcap(services, location);
}

std::shared_ptr<quarnel::Sequence> Helpers::GetSequence(GameContext& game) {
  quarnel::SequenceHandle sequence = quarnel::tweens::NewSequence();
  game.CreateEntity()->AddTweenObj(sequence);
  return sequence;
}

bool Helpers::HasCurrentEntity(const quarnel::SceneObject& object, GameEntity*& entity) {
  entity = object.linkedEntity<GameEntity>();
  return object.hasEntityLink();
}

bool Helpers::HasCurrentEntity(const quarnel::SceneObject& object) {
  return object.hasEntityLink();
}

bool Helpers::ColliderHasParentEntity(const quarnel::physics::Collider& collider, GameEntity*& entity) {
  // Colliders attached to a rigidbody are resolved through the body's object, so a child collider
  // finds the entity linked there. The collider's own object is used only when it has no body.
  const quarnel::physics::Rigidbody* body = collider.attachedRigidbody();
  return HasCurrentEntity(body ? body->object() : collider.object(), entity);
}

// With type 1, count 3 and weightValue 2 there are 5 tickets: 0 gives 0, 1 to 3 give 1, and 4
// gives 2. A type outside the options, or a weight of zero or less, leaves a plain draw among
// count.
int Helpers::GetType(int type, int count, int weightValue) {
  const bool weighted = type >= 0 && type < count && weightValue > 0;
  const int total = count + (weighted ? weightValue : 0);
  int pick = quarnel::Random::global().Range(0, total);
  if (!weighted) return pick;
  // Option `type` takes weightValue + 1 consecutive tickets starting at its own number.
  if (pick < type) return pick;
  if (pick <= type + weightValue) return type;
  return pick - weightValue;
}
