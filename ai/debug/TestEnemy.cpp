/*
 * Registers a behaviour with its authored fields and, when it starts, builds a Game entity from
 * them.
 */
#include "ai/debug/TestEnemy.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/composers/FieldComposers.h"

namespace {
constexpr float kWeaponDamage = 10;
}  // namespace

void TestEnemy::Register() {
  quarnel::TypeRegistry::global()
      .Register<TestEnemy>("TestEnemy")
      .Field("damage", &TestEnemy::damage)
      .Field("health", &TestEnemy::health)
      .Field("isMelee", &TestEnemy::isMelee)
      .Field("moveSpeed", &TestEnemy::moveSpeed)
      .Field("rangeShoot", &TestEnemy::rangeShoot);
}

void TestEnemy::Start() {
  GameEntity* entity = ContextsOf(object().engine()).game->CreateEntity();
  entity->AddHealth(health, health);
  // The weapon gets the fixed kWeaponDamage; the authored damage goes only to DamageObj below, so
  // changing that field leaves the weapon's value at 10.
  entity->AddWeaponCharacter(object().GetComponent<WeaponObjController>(), kWeaponDamage, 0);
  entity->AddAI(rangeShoot, quarnel::Vector2{0, 0}, 0);
  entity->AddDamageObj(damage);
  if (isMelee) entity->isMeleeType(true);
  // Linked last, so the entity already carries its components when the object is tied to it.
  object().LinkEntity(entity);
}
