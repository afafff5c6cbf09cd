/*
 * Makes weapon entities for characters and completes them in reaction to the components they gain.
 * A player's weapon comes from the catalogue and the saved equipment, while a character with
 * RegisteCustomWeapon gets one built around its own shoot point. Both kinds point to their owner
 * by id, and the owner points back through WeaponChoosen. Adding Weapon then triggers the pool
 * requests, and having both an owner and a shoot point triggers the aim setup, so those steps do
 * not depend on which system made the weapon.
 */
#include "combat/weapon/WeaponCreationSystems.h"

#include <string>

#include "combat/config/SCRWeapons.h"
#include "combat/weapon/WeaponPoolSize.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"

using quarnel::ecs::AllOf;

namespace {
// The effect a bullet template leaves where it hits, or empty when it names none (or is no template).
std::string BulletHitEffect(quarnel::Resources& resources, const std::string& bullet) {
  const quarnel::ObjectTemplate* source = resources.LoadTemplate(bullet);
  const quarnel::Json* fields =
      source ? quarnel::FindComponentFields(source->root(), "BulletGenerComposer") : nullptr;
  // An empty result covers three cases: no template, no such component in it, or no "hit" field.
  // The caller then requests no pool for it.
  return fields ? fields->value("hit", "") : std::string();
}

quarnel::Transform* ObjectTransform(GameEntity* entity) {
  // Null means the entity has no view yet or its view has no object; callers have to expect that.
  if (!entity->hasView() || !entity->view()->view->Go()) return nullptr;
  return &entity->view()->view->Go()->transform();
}

// The definition and level of the chosen hero's equipped weapon; a record or id the catalogue no longer has
// falls back to the first weapon of the hero's pack at level 0.
const SCRWeapon& EquippedWeapon(Contexts& contexts, SCRWeapons& catalogue, int& level) {
  const int hero = contexts.global->hasChoosenHero() ? contexts.global->choosenHero()->choosenHero : 0;
  level = 0;
  // With no equipment component at all the pack's first weapon is taken without a warning, unlike
  // the two broken-record cases below.
  if (contexts.global->hasWeaponsEquip()) {
    auto& record = contexts.global->weaponsEquip()->GetChar(-1);
    // The lookup has two steps: the equipped key finds the saved record, and that record's id
    // finds the definition in the hero's pack. Either can fail by itself.
    auto saved = record.weapons.find(record.equiped);
    if (saved != record.weapons.end()) {
      if (const SCRWeapon* weapon = catalogue.Weapon(saved->second.id, hero)) {
        // The level is taken only once the definition is found, so the fallback weapon does not
        // inherit the level of a weapon that is gone.
        level = saved->second.level;
        return *weapon;
      }
      quarnel::Log::Warning("the equipped weapon id " + std::to_string(saved->second.id) +
                            " is not in hero " + std::to_string(hero) +
                            "'s pack; the pack's first weapon is used");
    } else {
      quarnel::Log::Warning("hero " + std::to_string(hero) + " has no weapon under the equipped key " +
                            std::to_string(record.equiped) + "; the pack's first weapon is used");
    }
  }
  // Both at() calls throw when the hero has no pack or the pack is empty, so a catalogue must hold
  // at least one weapon for each hero that can be chosen.
  return *catalogue._weapons.at(hero).weapons.at(0);
}
}  // namespace

PlayerWeaponSystem::PlayerWeaponSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::Character(), GameMatcher::Player(), GameMatcher::WeaponHolder()).Added()),
      _contexts(contexts),
      _services(services),
      _weapons(services.content->Get<SCRWeapons>()) {}

bool PlayerWeaponSystem::Filter(GameEntity* entity) {
  return entity->hasWeaponHolder() && entity->hasId();
}

void PlayerWeaponSystem::Execute(const std::vector<GameEntity*>& entities) {
  int level = 0;
  // Looked up once for the whole batch: every character collected in this pass gets the same
  // definition, level and bonuses.
  const SCRWeapon& definition = EquippedWeapon(_contexts, _weapons, level);
  // Without level stats the three bonuses are 0 and the weapon has only what its definition and
  // level give.
  const LevelStatsComponent* stats =
      _contexts.global->hasLevelStats() ? _contexts.global->levelStats() : nullptr;
  const float bonusDmg = stats ? static_cast<float>(stats->bonusDmg) : 0.0f;
  const float bonusSpeed = stats ? static_cast<float>(stats->bonusSpeed) : 0.0f;
  const float bonusCrit = stats ? static_cast<float>(stats->bonusCritDmg) : 0.0f;
  for (GameEntity* character : entities) {
    GameEntity* weapon = _contexts.game->CreateEntity();
    weapon->AddEntityOwner(character->id()->value);
    definition.SetEntityWeapon(weapon, level, bonusDmg, bonusSpeed, bonusCrit);
    weapon->AddId(_services.id->GetNextId());
    quarnel::Transform* holder = character->weaponHolder()->holder;
    // The model is requested at the holder's place with the holder as parent. If the holder is
    // null, it is requested at the origin, unrotated and without a parent.
    weapon->AddLoadAsset("Weapons/" + definition.objPath, holder ? holder->position() : quarnel::Vector3{},
                         holder ? holder->rotation() : quarnel::Quaternion::identity(), holder);
    weapon->isSelfSyncPos(true);
    for (const std::string& blueprint : definition.blueprints)
      _services.saveLoader->AddComponentsFromTemplateName(weapon, blueprint);
    // This needs the id given above, because the character stores the weapon's id and not a
    // pointer.
    character->ReplaceWeaponChoosen(weapon->id()->value);
  }
}

RegisterWeaponsSystem::RegisterWeaponsSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::RegisteCustomWeapon().Added()),
      _contexts(contexts),
      _services(services) {}

bool RegisterWeaponsSystem::Filter(GameEntity* entity) {
  return entity->hasRegisteCustomWeapon() && entity->hasId();
}

void RegisterWeaponsSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities) {
    GameEntity* weapon = _contexts.game->CreateEntity();
    weapon->AddEntityOwner(character->id()->value);
    weapon->AddId(_services.id->GetNextId());
    // WeaponShootPrepare passes over weapons without a cooldown and treats 0 as ready, so this
    // weapon can fire at the first wish.
    weapon->AddWeaponCooldown(0);
    // The aim is the character's own object and is null while it has no view. Adding the shoot
    // point to an entity that already has an owner also starts WeaponShootDir, which looks the
    // object up again.
    weapon->AddWeaponShootPoint(character->registeCustomWeapon()->shootPoint, ObjectTransform(character));
    character->ReplaceWeaponChoosen(weapon->id()->value);
  }
}

WeaponPreRegisterBullets::WeaponPreRegisterBullets(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::Weapon().Added()),
      _contexts(contexts),
      _services(services) {}

bool WeaponPreRegisterBullets::Filter(GameEntity* entity) {
  return entity->hasWeapon();
}

void WeaponPreRegisterBullets::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    const std::string& bullet = weapon->weapon()->bulletName;
    Prefill(bullet);
    // A hit effect lives shorter than a bullet flies, so no more of them play at once than bullets fly.
    if (_services.engine)
      if (const std::string hit = BulletHitEffect(_services.engine->resources(), bullet); !hit.empty())
        Prefill(hit);
    // Only an effect the weapon already has when this runs is requested.
    if (weapon->hasWeaponEffect()) Prefill(weapon->weaponEffect()->effect);
  }
}

void WeaponPreRegisterBullets::Prefill(const std::string& path) {
  // Each call makes a separate request entity, so two weapons with the same bullet ask for it
  // twice, 15 each time.
  _contexts.game->CreateEntity()->AddPoolObj(path, kPooledPerWeapon);
}

WeaponShootDir::WeaponShootDir(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::EntityOwner(), GameMatcher::WeaponShootPoint()).Added()),
      _contexts(contexts) {}

bool WeaponShootDir::Filter(GameEntity* entity) {
  return entity->hasEntityOwner() && entity->hasWeaponShootPoint();
}

void WeaponShootDir::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    GameEntity* owner = ContextsExtensions::GetEntityWithId(_contexts.game, weapon->entityOwner()->owner);
    if (!owner) continue;
    // When the owner has no object the present look stays, rather than being overwritten with
    // null.
    if (quarnel::Transform* facing = ObjectTransform(owner)) weapon->mutableWeaponShootPoint()->look = facing;
  }
}
