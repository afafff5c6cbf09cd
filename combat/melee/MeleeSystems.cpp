/*
 * Carries a melee swing from the wish to strike to the damage requests. A check starts the
 * animation and the weapon's cooldown; the animation's begin and end events then add and remove
 * MeleeAttack on the character, and while it is there a sphere cast runs in each pass. Newly
 * struck ids go into two lists: the one on the character lasts for the swing and prevents double
 * hits, the one on the weapon lasts for the pass and feeds the damage and cone systems. Trail and
 * weapon flag follow MeleeAttack.
 */
#include "combat/melee/MeleeSystems.h"

#include <algorithm>
#include <memory>

#include "combat/CastHits.h"
#include "combat/damage/DamageMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/render/TrailRenderer.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {

// A swing's cast reaches at most three characters.
constexpr int kCharactersPerCast = 3;
// Lists a recycler needs beyond one per holder: the records its holders left in the component pool keep
// theirs, and they number at most the holders at once plus one; one more is being taken.
constexpr std::size_t kListsBeyondHolders = 2;
constexpr const char* kMeleeBegin = "MeleeBegin";
constexpr const char* kMeleeEnd = "MeleeEnd";
constexpr Vector3 kHitPointLift{0, 2, 0};

GameEntity* ChosenWeapon(GameEntity* character, Contexts& contexts) {
  return character->hasWeaponChoosen() ? Helpers::GetChoosenWeapon(character, contexts) : nullptr;
}

// Null when the weapon has no owner component or the owner's entity can no longer be found, so
// callers have to check.
GameEntity* Owner(GameEntity& weapon, Contexts& contexts) {
  return weapon.hasEntityOwner()
             ? ContextsExtensions::GetEntityWithId(contexts.game, weapon.entityOwner()->owner)
             : nullptr;
}

int OwnLayer(GameEntity* entity) {
  return entity && entity->hasView() && entity->view()->view ? entity->view()->view->Layer() : -1;
}

// The entity needs either a position component or a bound view; the view is read without a check.
Vector3 PositionOf(GameEntity* entity) {
  return entity->hasPosition() ? entity->position()->Value() : entity->view()->view->Position();
}
}  // namespace

MeleeCatchSystem::MeleeCatchSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::AnimCatcher(), GameMatcher::MeleeAnimAttack()).Added()),
      _catchers(contexts.game->GetGroup(GameMatcher::AnimCatcher())) {}

bool MeleeCatchSystem::Filter(GameEntity* entity) {
  return entity->hasAnimCatcher();
}

void MeleeCatchSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Each character that can catch events may hold a list at once, so five catchers make seven
  // lists.
  _lists.Reserve(static_cast<std::size_t>(_catchers.count()) + kListsBeyondHolders, kCharactersPerCast);
  for (GameEntity* character : entities) {
    auto& event = character->mutableAnimCatcher()->catchedEvent;
    if (event == kMeleeBegin) {
      // A fresh, empty list means that nobody has been struck in this swing yet, so enemies hit by
      // the last one can be hit again.
      character->ReplaceMeleeAttack(_lists.Take());
    } else if (event == kMeleeEnd) {
      // An end may arrive with no begin before it, and then there is no component to remove.
      if (character->hasMeleeAttack()) character->RemoveMeleeAttack();
      character->isMeleeAnimAttack(false);
      // The next swing sets the flag again, which brings the character back into the watched group
      // and runs this system before any new event. A leftover end event would then finish that
      // swing at once.
      event.clear();
    }
  }
}

MeleeDamageSystem::MeleeDamageSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _swinging(contexts.game->GetGroup(AllOf(GameMatcher::MeleeAttack(), GameMatcher::MeleeAttackPoint()))),
      _swingers(contexts.game->GetGroup(GameMatcher::MeleeAttackPoint())),
      _rewardLayer(services.engine->layers().NameToLayer("Reward")) {}

// Runs in every pass while a swing lasts, because the blade moves and may reach someone new. The
// cast starts at the character's attack point but points along the weapon's look transform.
void MeleeDamageSystem::Execute() {
  _lists.Reserve(static_cast<std::size_t>(_swingers.count()) + kListsBeyondHolders, kCharactersPerCast);
  for (GameEntity* character : _swinging.GetEntities(_buffer)) {
    GameEntity* weapon = ChosenWeapon(character, _contexts);
    const auto* point = character->meleeAttackPoint();
    if (!weapon || !point->t || !weapon->hasWeaponShootPoint() || !weapon->weaponShootPoint()->look) continue;
    const Vector3 direction = weapon->weaponShootPoint()->look->forward();
    const int mask = Helpers::LayerMaskWithout(_rewardLayer, OwnLayer(character));
    const int count =
        _services.physics->SphereCast(point->t->position(), direction, point->radius, _hits, mask);
    auto& enemies = *character->meleeAttack()->enemies;
    int characters = 0;
    for (int i = 0; i < count && characters < kCharactersPerCast; ++i) {
      GameEntity* hit = HitEntity(_hits[static_cast<std::size_t>(i)]);
      if (!hit || !hit->hasId()) continue;
      // Counted before the check for earlier hits, so an enemy already struck still uses up one of
      // the three places. If a cast returns A, B, C and D and A was struck before, B and C are
      // added and D has to wait for a later cast.
      ++characters;
      const int id = hit->id()->value;
      if (std::find(enemies.begin(), enemies.end(), id) != enemies.end()) continue;
      enemies.push_back(id);
      // The first new hit of the pass adds the component, which is what MeleeSystem reacts to;
      // further hits join the same list. Adding it only when absent keeps the ids already
      // gathered.
      if (!weapon->hasMeleeCollision()) weapon->AddMeleeCollision(_lists.Take());
      weapon->meleeCollision()->meleeColisions->push_back(id);
    }
  }
}

MeleeAttackingSystem::MeleeAttackingSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::MeleeCheck().Added()), _contexts(contexts) {}

bool MeleeAttackingSystem::Filter(GameEntity*) {
  return true;
}

void MeleeAttackingSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities) {
    // Taken off before any of the checks below, so that a wish refused by the cooldown is dropped
    // and the next one counts as newly added.
    character->isMeleeCheck(false);
    GameEntity* weapon = ChosenWeapon(character, _contexts);
    // Before the weapon's model is bound it has no cooldown yet: no swing.
    if (!weapon || !weapon->hasWeaponCooldown() || !weapon->hasMeleeWeapon()) continue;
    if (weapon->weaponCooldown()->currentCooldown > 0) continue;
    // SpeedAttack is in swings per unit of time: a value of 2 gives a cooldown of 0.5.
    weapon->ReplaceWeaponCooldown(1 / weapon->meleeWeapon()->SpeedAttack());
    if (character->hasAnimation() && character->animation()->animator)
      character->animation()->animator->SetTrigger("Melee");
    // Opens the swing for MeleeCatchSystem, which reacts only to characters with this flag.
    // Nothing is struck until the begin event arrives.
    character->isMeleeAnimAttack(true);
  }
}

MeleeSpeedAttack::MeleeSpeedAttack(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AttackAnimState(), GameMatcher::Animation(),
                                           GameMatcher::WeaponChoosen())
                                         .Added()),
      _contexts(contexts) {}

bool MeleeSpeedAttack::Filter(GameEntity*) {
  return true;
}

void MeleeSpeedAttack::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities) {
    GameEntity* weapon = ChosenWeapon(character, _contexts);
    if (!weapon || !weapon->hasMeleeWeapon() || !character->hasAnimation() ||
        !character->animation()->animator || !character->hasAttackAnimState())
      continue;
    // Used as the animation's duration, despite the field's name. At 2 swings per unit the
    // interval is 0.5, so an animation of 0.8 plays at 1.6 times its speed to fit in; one that
    // already fits is not slowed down.
    const float d = character->attackAnimState()->defaultAnimSpeed;
    const float interval = 1 / weapon->meleeWeapon()->SpeedAttack();
    if (d > interval) character->animation()->animator->SetFloat("SpeedAttack", d / interval);
  }
}

MeleeSystem::MeleeSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::MeleeCollision().Added()),
      _contexts(contexts),
      _services(services),
      _batches(contexts.game->GetGroup(GameMatcher::MeleeCollision())) {}

bool MeleeSystem::Filter(GameEntity* weapon) {
  return weapon->hasMeleeCollision() && weapon->hasMeleeWeapon() && weapon->hasId();
}

// Crit is rolled once for each weapon's batch, so all enemies newly struck in a pass share the
// result and the amount. Fractions are cut after the multiplication: damage 15 with a crit factor
// of 1.5 gives 22.5, hence 22.
void MeleeSystem::Execute(const std::vector<GameEntity*>& weapons) {
  for (GameEntity* weapon : weapons) {
    const IWeapon& stats = *weapon->meleeWeapon();
    const bool crit = quarnel::Random::global().Value() < stats.CritChance();
    const int amount = TruncToInt(crit ? stats.CritDamage() * stats.Damage() : stats.Damage());
    GameEntity* owner = Owner(*weapon, _contexts);
    // Stays zero when the owner or its view is gone; the damage is still dealt.
    const Vector3 dir =
        owner && owner->hasView() && owner->view()->view ? owner->view()->view->Forward() : Vector3{};
    for (int id : *weapon->meleeCollision()->meleeColisions) {
      GameEntity* target = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      if (!target) continue;
      // Each target gets a request entity of its own, so several hits in one pass do not overwrite
      // each other.
      GameEntity* request = _contexts.game->CreateEntity();
      request->AddSetDamage(target, amount);
      if (crit) request->isCritDamage(true);
      request->AddDamageTo(PositionOf(target) + kHitPointLift, dir);
      request->AddWeaponOwner(weapon->id()->value);
      request->AddId(_services.id->GetNextId());
    }
  }
}

// Ends the batch once the pass's other systems have read it. If it stayed, MeleeDamageSystem would
// append to the old list without triggering MeleeSystem, and the new hits would deal no damage.
// The group is copied to a buffer because each removal changes it.
void MeleeSystem::Cleanup() {
  for (GameEntity* weapon : _batches.GetEntities(_buffer)) weapon->RemoveMeleeCollision();
}

MeleeGraphSystem::MeleeGraphSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::MeleeAttack().AddedOrRemoved()), _contexts(contexts) {}

// Must let entities without MeleeAttack through, since its removal is what switches the trail off.
bool MeleeGraphSystem::Filter(GameEntity*) {
  return true;
}

void MeleeGraphSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities) {
    GameEntity* weapon = ChosenWeapon(character, _contexts);
    if (weapon && weapon->hasMeleeTrail() && weapon->meleeTrail()->trail)
      weapon->meleeTrail()->trail->emitting = character->hasMeleeAttack();
  }
}

MeleeAttackWeaponSystem::MeleeAttackWeaponSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::MeleeAttack().AddedOrRemoved()), _contexts(contexts) {}

bool MeleeAttackWeaponSystem::Filter(GameEntity*) {
  return true;
}

// The weapon's flag covers only the time between the begin and end events, whereas the character's
// flag of the same name is set as soon as the swing starts.
void MeleeAttackWeaponSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities)
    if (GameEntity* weapon = ChosenWeapon(character, _contexts))
      weapon->isMeleeAnimAttack(character->hasMeleeAttack());
}

SplashConusSystem::SplashConusSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::MeleeCollision(), GameMatcher::ConusWeapon()).Added()),
      _contexts(contexts),
      _services(services) {}

bool SplashConusSystem::Filter(GameEntity* weapon) {
  return weapon->hasMeleeCollision() && weapon->hasConusWeapon() && weapon->hasMeleeWeapon();
}

// Spreads part of a hit to those behind the struck enemy, seen from the owner. The cone's damage
// is a factor on the weapon's plain damage, without crit: 20 with a factor of 0.5 gives 10. Each
// struck enemy casts its own cone, so a target within reach of two cones gets two requests.
void SplashConusSystem::Execute(const std::vector<GameEntity*>& weapons) {
  for (GameEntity* weapon : weapons) {
    GameEntity* owner = Owner(*weapon, _contexts);
    if (!owner || !owner->hasView() || !owner->view()->view) continue;
    const auto* cone = weapon->conusWeapon();
    const int damage = TruncToInt(weapon->meleeWeapon()->Damage() * cone->damage);
    const int own = OwnLayer(owner);
    // The helper takes two layers, so the owner's fills both places.
    const int mask = Helpers::LayerMaskWithout(own, own);
    for (int id : *weapon->meleeCollision()->meleeColisions) {
      GameEntity* struck = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      if (!struck || !struck->hasView() || !struck->view()->view) continue;
      const Vector3 p = PositionOf(struck);
      const Vector3 dir = (p - PositionOf(owner)).normalized();
      const int count = _services.physics->SphereCast(p, dir, cone->radius, _hits, mask);
      // The effect is spawned once for each struck enemy, even if the cone reaches nobody else.
      _contexts.game->CreateEntity()->AddLoadAsset("Effects/FireEffect", p,
                                                   quarnel::Quaternion::LookRotation(dir), nullptr);
      for (int i = 0; i < count; ++i) {
        const auto& hit = _hits[static_cast<std::size_t>(i)];
        IView* view = HitView(hit);
        GameEntity* target = HitEntity(hit);
        if (!view || !target || !target->hasHealth() || target->hasDead()) continue;
        // The cast starts inside the struck enemy, which has its own damage request from the
        // direct hit.
        if (view->Id() == struck->view()->view->Id()) continue;
        // A sphere cast also finds bodies beside its start. The limit of 0.2 keeps targets within
        // about 78 degrees of the direction away from the owner.
        if (Vector3::Dot((PositionOf(target) - p).normalized(), dir) > 0.2f)
          _contexts.game->CreateEntity()->AddSetDamage(target, damage);
      }
    }
  }
}
