/*
 * Carries a shot from wish to flying bullets through flags and components on entities.
 * PrepareShoot on a character becomes CharacterShoot, directly or through the animation event, and
 * that flag is copied to the chosen weapon. The flagged weapon spawns its bullets, lists their ids
 * in WeaponRegisterBullets and restarts its cooldown; a second system reads that list to give each
 * bullet its velocity. The cleanup steps take the flags and the list away again, because the
 * reactive systems start on a component being added and need a fresh addition for the next shot.
 */
#include "combat/weapon/ShootSystems.h"

#include <algorithm>
#include <memory>

#include "combat/weapon/WeaponPoolSize.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

CharacterShootRechargeSystem::CharacterShootRechargeSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(
          AllOf(GameMatcher::WeaponCooldown()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

void CharacterShootRechargeSystem::Execute() {
  const float delta = quarnel::Time::deltaTime();
  // The cooldown is changed in place and may go below 0 while the weapon waits. Dead or disabled
  // weapon entities keep the value they had.
  for (GameEntity* weapon : _group.GetEntities()) weapon->mutableWeaponCooldown()->currentCooldown -= delta;
}

WeaponShootPrepare::WeaponShootPrepare(Contexts& contexts)
    : _contexts(contexts), _group(contexts.game->GetGroup(GameMatcher::PrepareShoot())) {}

void WeaponShootPrepare::Execute() {
  for (GameEntity* character : _group.GetEntities(_buffer)) {
    if (!character->hasWeaponChoosen()) continue;
    // The weapon entity, or its cooldown from the bound model, may not exist yet in a stage's first passes.
    GameEntity* weapon = Helpers::GetChoosenWeapon(character, _contexts);
    if (!weapon || !weapon->hasWeaponCooldown()) continue;
    const bool ready = weapon->weaponCooldown()->currentCooldown <= 0;
    // An AnimShoot character gets no shot here: the animator is only told whether the weapon is
    // ready, and WeaponAnimSystem sets CharacterShoot when the animation reports its event. While
    // the weapon cools down "Shoot" is false even though the wish stands.
    if (character->isAnimShoot()) {
      if (character->hasAnimation() && character->animation()->animator)
        character->animation()->animator->SetBool("Shoot", ready);
    } else if (ready) {
      character->isCharacterShoot(true);
    }
  }
}

void WeaponShootPrepare::Cleanup() {
  // The entities are copied into the buffer first, since clearing the flag takes each one out of
  // the group being walked. This removal is also what WeaponStopAnimSystem reacts to.
  for (GameEntity* character : _group.GetEntities(_buffer)) character->isPrepareShoot(false);
}

WeaponCharShootSystem::WeaponCharShootSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::CharacterShoot(), GameMatcher::WeaponChoosen())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()),
      _contexts(contexts),
      _shooting(contexts.game->GetGroup(
          AllOf(GameMatcher::CharacterShoot()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

bool WeaponCharShootSystem::Filter(GameEntity* entity) {
  // Not the flag itself: an AnimShoot character collected after this system ran fires in the next pass.
  return entity->hasWeaponChoosen();
}

void WeaponCharShootSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The same flag is used on both entities. On the character it starts this system, on the weapon
  // it starts WeaponShootSystem and ShootEffectSystem. A character whose weapon is not found loses
  // the shot.
  for (GameEntity* character : entities)
    if (GameEntity* weapon = Helpers::GetChoosenWeapon(character, _contexts)) weapon->isCharacterShoot(true);
}

void WeaponCharShootSystem::Cleanup() {
  // The group asks only for the flag, so this clears characters and weapons alike. A flag left
  // standing would not be added again, and the next shot would not be collected.
  for (GameEntity* entity : _shooting.GetEntities(_buffer)) entity->isCharacterShoot(false);
}

WeaponShootSystem::WeaponShootSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Weapon(), GameMatcher::CharacterShoot()).Added()),
      _contexts(contexts),
      _services(services),
      _registered(contexts.game->GetGroup(GameMatcher::WeaponRegisterBullets())),
      _weapons(contexts.game->GetGroup(GameMatcher::Weapon())) {}

bool WeaponShootSystem::Filter(GameEntity* entity) {
  // These are the components Execute and Shoot read without asking, so a weapon lacking one of
  // them is dropped here.
  return entity->hasWeapon() && entity->hasWeaponShootPoint() && entity->hasEntityOwner() && entity->hasId();
}

void WeaponShootSystem::Execute(const std::vector<GameEntity*>& entities) {
  PrepareBulletLists(entities);
  for (GameEntity* weapon : entities) {
    GameEntity* owner = ContextsExtensions::GetEntityWithId(_contexts.game, weapon->entityOwner()->owner);
    // A weapon whose owner is gone or has no view skips both the bullets and the new cooldown, so
    // it stays ready.
    if (!owner || !owner->hasView()) continue;
    Shoot(weapon, owner);
    // An attack rate of 4 gives 0.25 s. The value is replaced, not added to, so time the weapon
    // spent below 0 does not shorten the next wait.
    weapon->ReplaceWeaponCooldown(1 / weapon->weapon()->SpeedAttack());
  }
}

// Grows the list pool ahead of Shoot, and only when a past maximum is exceeded. With room for 2
// weapons and volleys of 3, a third weapon and a volley of 5 lead to 4 lists of 5. Neither maximum
// goes down again.
void WeaponShootSystem::PrepareBulletLists(const std::vector<GameEntity*>& shooting) {
  int volley = _listRoom;
  for (GameEntity* weapon : shooting) volley = std::max(volley, weapon->weapon()->countShots);
  const int weapons = _weapons.count();
  if (weapons <= _listsFor && volley <= _listRoom) return;
  // A new weapon may not be among those shooting now, so every weapon's volley is measured and a
  // larger one does not force another growth later.
  if (weapons > _listsFor)
    for (GameEntity* weapon : _weapons.GetEntities(_buffer))
      volley = std::max(volley, weapon->weapon()->countShots);
  _listsFor = std::max(_listsFor, weapons);
  _listRoom = volley;
  // Every weapon may shoot in one pass, and a removed list component's record holds its list until the
  // record is used again: one list more than weapons.
  _bulletLists.Reserve(static_cast<std::size_t>(_listsFor) + 1, static_cast<std::size_t>(volley));
  // And a record to carry each weapon's list, made now rather than when more weapons than ever shoot at once.
  constexpr int kSlot = GameComponentsLookup::WeaponRegisterBullets;
  while (_contexts.game->recordsMade(kSlot) < static_cast<std::size_t>(_listsFor))
    _contexts.game->MakePooledRecord<WeaponRegisterBullets>(kSlot);
}

void WeaponShootSystem::Shoot(GameEntity* weapon, GameEntity* owner) {
  const WeaponComponent& stats = *weapon->weapon();
  // The list must be on the weapon before the loop, which appends to it. The clamp keeps a
  // negative count from turning into a huge size; such a weapon gets an empty list and no bullets.
  weapon->AddWeaponRegisterBullets(
      _bulletLists.Take(static_cast<std::size_t>(std::max(stats.countShots, 0))));
  const auto* muzzle = weapon->weaponShootPoint();
  // A missing muzzle puts the bullets at the world origin, and a missing look aims them along the
  // world's forward axis.
  const Vector3 start = muzzle->shootPoint ? muzzle->shootPoint->position() : Vector3{};
  const Vector3 aim = muzzle->look ? muzzle->look->forward() : Vector3::forward();
  const int mask = Helpers::GetWeaponLayerMask(_services.engine->layers(), owner, weapon);
  for (int j = 0; j < stats.countShots; ++j) {
    GameEntity* bullet = _contexts.game->CreateEntity();
    bullet->isBullet(true);
    const float r = quarnel::Random::global().Value();
    // With a chance of 0.25, damage 10 and crit factor 2, a roll of 0.1 deals 20 and a roll of 0.6
    // deals 10. The roll sits inside the loop, so one volley can mix both.
    const bool crit = r < stats.CritChance();
    bullet->AddWeaponOwner(weapon->id()->value);
    bullet->AddDamageDeal(crit ? stats.Damage() * stats.CritDamage() : stats.Damage());
    bullet->AddCollider(0.5f, mask);
    bullet->isCritDamage(crit);
    bullet->AddLifeTime(4);
    bullet->AddTime(0);
    // All bullets of a volley start at the same point with the same rotation; the spread comes
    // later as velocity. The returned id is the handle WeaponRegisterBulletsSystem uses to find
    // the bullet again.
    const int id =
        _services.view->AddLoadView(bullet, stats.bulletName, start, Quaternion::LookRotation(aim), nullptr);
    weapon->weaponRegisterBullets()->bullets->push_back(id);
  }
}

void WeaponShootSystem::Cleanup() {
  // Taking the component off lets the next volley add it anew, which is what starts
  // WeaponRegisterBulletsSystem. It has to happen after that system has read the list.
  for (GameEntity* weapon : _registered.GetEntities(_buffer)) weapon->RemoveWeaponRegisterBullets();
}

WeaponRegisterBulletsSystem::WeaponRegisterBulletsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::WeaponRegisterBullets(), GameMatcher::Weapon()).Added()),
      _contexts(contexts) {}

bool WeaponRegisterBulletsSystem::Filter(GameEntity* entity) {
  // The list is checked again because it may have been removed between the collection and this
  // run.
  return entity->hasWeaponRegisterBullets() && entity->hasWeapon() && entity->hasWeaponShootPoint();
}

void WeaponRegisterBulletsSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    const quarnel::Transform* look = weapon->weaponShootPoint()->look;
    const Vector3 aim = look ? look->forward() : Vector3::forward();
    const float s = weapon->weapon()->angleScatter;
    const auto& bullets = *weapon->weaponRegisterBullets()->bullets;
    const auto n = static_cast<int>(bullets.size());
    for (int i = 0; i < n; ++i) {
      GameEntity* bullet = ContextsExtensions::GetEntityWithId(_contexts.game, bullets[i]);
      // A bullet that no longer exists is skipped but still counts in n, so the others keep their
      // places in the fan.
      if (!bullet) continue;
      // For s = 10 and three bullets the yaws are -10, 0 and 10; two bullets get only the edges. A
      // single bullet flies straight, which also avoids dividing by n - 1 = 0.
      const float yaw = n >= 2 ? -s + (2 * s) * (static_cast<float>(i) / static_cast<float>(n - 1)) : 0.0f;
      bullet->AddTransformStraight(Quaternion::AngleAxis(yaw, Vector3::up()) * aim *
                                   weapon->weapon()->speedBullet);
    }
  }
}

WeaponAnimSystem::WeaponAnimSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AnimCatcher().Added()) {}

bool WeaponAnimSystem::Filter(GameEntity* entity) {
  return entity->hasAnimCatcher() && entity->animCatcher()->catchedEvent == "Shoot";
}

void WeaponAnimSystem::Execute(const std::vector<GameEntity*>& entities) {
  // This is the flag WeaponCharShootSystem collects, so from here an animated shot takes the same
  // path as a direct one. The cooldown is not checked again.
  for (GameEntity* character : entities) character->isCharacterShoot(true);
}

WeaponStopAnimSystem::WeaponStopAnimSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::PrepareShoot().Removed()) {}

bool WeaponStopAnimSystem::Filter(GameEntity* entity) {
  return entity->isAnimShoot() && entity->hasAnimation() && entity->animation()->animator;
}

void WeaponStopAnimSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The present flag is written rather than a plain false, so a wish made again since the removal
  // keeps the animation going.
  for (GameEntity* character : entities)
    character->animation()->animator->SetBool("Shoot", character->isPrepareShoot());
}

WeaponMultipleShootsSystem::WeaponMultipleShootsSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::MultipleShoots(), GameMatcher::WeaponCharacter()))) {}

void WeaponMultipleShootsSystem::Execute() {
  const float delta = quarnel::Time::deltaTime();
  for (GameEntity* character : _group.GetEntities(_buffer)) {
    auto* burst = character->mutableMultipleShoots();
    burst->currentTime += delta;
    // The comparison is strict and the surplus is dropped. With timeShoots 0.2 and frames of 0.08
    // s the clock reads 0.08, 0.16, 0.24, so a wish comes every third frame, 0.24 s apart.
    if (!(burst->currentTime > burst->timeShoots)) continue;
    burst->currentTime = 0;
    character->isPrepareShoot(true);
    character->mutableWeaponCharacter()->currentTimeShoot = 0;
    // A wish uses up one shot of the burst whether or not the weapon turns out to be ready.
    burst->shootsLeft -= 1;
    // This must stay the last step, since burst points into the component being removed. The walk
    // goes over a buffer because the removal also takes the character out of the group.
    if (burst->shootsLeft <= 0) character->RemoveMultipleShoots();
  }
}

MuzzleEffectRoomSystem::MuzzleEffectRoomSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::WeaponShootPoint(), GameMatcher::WeaponEffect()).Added()) {}

bool MuzzleEffectRoomSystem::Filter(GameEntity* entity) {
  return entity->hasWeaponShootPoint() && entity->hasWeaponEffect() && entity->weaponShootPoint()->shootPoint;
}

void MuzzleEffectRoomSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The effects play under the muzzle, several at once when it fires fast.
  for (GameEntity* weapon : entities)
    weapon->weaponShootPoint()->shootPoint->ReserveChildren(kPooledPerWeapon);
}

ShootEffectSystem::ShootEffectSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::CharacterShoot(), GameMatcher::WeaponShootPoint(),
                                           GameMatcher::WeaponEffect())
                                         .Added()),
      _contexts(contexts) {}

bool ShootEffectSystem::Filter(GameEntity* entity) {
  // CharacterShoot is not asked for again, so a weapon collected after this system's turn still
  // shows its effect in the next pass, when the flag is already cleared.
  return entity->hasWeaponShootPoint() && entity->hasWeaponEffect() && entity->weaponShootPoint()->shootPoint;
}

void ShootEffectSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    quarnel::Transform* muzzle = weapon->weaponShootPoint()->shootPoint;
    // The effect is requested through an entity of its own, with the muzzle as parent and its
    // present position and rotation as the start.
    _contexts.game->CreateEntity()->AddLoadAsset(weapon->weaponEffect()->effect, muzzle->position(),
                                                 muzzle->rotation(), muzzle);
  }
}
