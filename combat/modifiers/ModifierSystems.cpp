/*
 * Gives bullets the modifiers of the weapon that fired them, then acts on those modifiers. A
 * shot's bullet ids sit in the weapon's WeaponRegisterBullets; the copy systems read that list and
 * write one component each onto the bullets. From there SplitBulletSystem counts down and replaces
 * a bullet with two children, while HomingFindSystem chooses a target id and HomingSystem steers
 * towards it, setting the target back to -1 when it is gone. BulletCritHelperSystem starts from
 * hits instead: a weapon's critical damage requests spawn new homing bullets, which take the same
 * find and steer path.
 */
#include "combat/modifiers/ModifierSystems.h"

#include <cmath>
#include <limits>
#include <memory>

#include "combat/damage/DamageMath.h"
#include "combat/modifiers/ModifierMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "runtime/core/IView.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;
using quarnel::ecs::AnyOf;

namespace {
constexpr const char* kHelperProjectile = "Projectiles/Projectile_Ball_Helper";
constexpr float kHelperRadius = 0.4f;
// Serves as the helper's homingSpeed: in a frame of 0.02 s it makes 5 * 0.02 = a tenth of the
// remaining turn.
constexpr float kHelperTurn = 5;
constexpr float kHelperSpeed = 10;
// On a circle of this radius, neighbours 45 degrees apart stand about 1.5 from each other, more
// than two helper radii (0.8), so they start clear of one another.
constexpr float kHelperSpawnDistance = 2;
constexpr float kHelperLifetime = 4;

// Drops the height, so the direction a homing bullet turns towards is level even when its target
// stands higher or lower.
Vector3 Ground(Vector3 v) {
  return {v.x, 0, v.z};
}

// The gameplay components a split child takes over from its parent; what the parent's object and its
// composers gave it stays behind, since binding the child's own object gives it again.
void CopyGameplay(GameEntity& from, GameEntity& to) {
  if (from.isBullet()) to.isBullet(true);
  if (from.isCritDamage()) to.isCritDamage(true);
  // A child needs the owner for its own later split, because Split takes the next timer from the
  // firing weapon.
  if (from.hasWeaponOwner()) to.AddWeaponOwner(from.weaponOwner()->idEntity);
  if (from.hasDamageDeal()) to.AddDamageDeal(from.damageDeal()->damage);
  if (from.hasCollider()) to.AddCollider(from.collider()->radius, from.collider()->layerMask);
  if (from.hasLifeTime()) to.AddLifeTime(from.lifeTime()->time);
  // The elapsed time comes along with the lifetime, so splitting does not start a bullet's life
  // afresh.
  if (from.hasTime()) to.AddTime(from.time()->value);
  if (from.hasTransformStraight()) to.AddTransformStraight(from.transformStraight()->speed);
  if (from.hasSplitBullet())
    to.AddSplitBullet(from.splitBullet()->charges, from.splitBullet()->timer, from.splitBullet()->angle);
  // A target already chosen is kept, and HomingFindSystem's filter then passes the child over; a
  // target of -1 leaves the choice to be made once the child has a view.
  if (from.hasHoming()) to.AddHoming(from.homing()->target, from.homing()->homingSpeed);
  if (from.hasCustomMovement()) to.AddCustomMovement(from.customMovement()->movement);
  if (from.hasBulletCritHelpers())
    to.AddBulletCritHelpers(from.bulletCritHelpers()->count, from.bulletCritHelpers()->coofDamage);
  if (from.hasBulletGener()) to.AddBulletGener(from.bulletGener()->hit);
  if (from.hasIgnoreLayers()) to.AddIgnoreLayers(from.ignoreLayers()->layermask);
}
}  // namespace

// The trigger joins the bullet list with the modifier, so a weapon lacking the modifier does not
// set the system off. Gaining the modifier while a list is still present does.
BulletCopySystem::BulletCopySystem(Contexts& contexts, const quarnel::ecs::Matcher& modifier)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::WeaponRegisterBullets(), modifier).Added()),
      _contexts(contexts) {}

bool BulletCopySystem::Filter(GameEntity* weapon) {
  return weapon->hasWeaponRegisterBullets() && weapon->weaponRegisterBullets()->bullets;
}

// The list holds ids rather than pointers, so a bullet that has gone since the shot is simply
// skipped.
void BulletCopySystem::Execute(const std::vector<GameEntity*>& weapons) {
  for (GameEntity* weapon : weapons)
    for (int id : *weapon->weaponRegisterBullets()->bullets)
      if (GameEntity* bullet = ContextsExtensions::GetEntityWithId(_contexts.game, id))
        Copy(*weapon, *bullet);
}

WeaponWobbleSystem::WeaponWobbleSystem(Contexts& contexts)
    : BulletCopySystem(contexts, GameMatcher::WeaponSinusWobble()) {}

// The values are captured by copy: bullets in flight keep their wobble when the weapon's component
// changes or the weapon is gone.
void WeaponWobbleSystem::Copy(GameEntity& weapon, GameEntity& bullet) {
  const float wobble = weapon.weaponSinusWobble()->wobble;
  const float amplitude = weapon.weaponSinusWobble()->amplitude;
  bullet.ReplaceCustomMovement(
      [wobble, amplitude](Vector3 v, float age) { return Wobble(v, age, wobble, amplitude); });
}

WeaponBulletHomingSystem::WeaponBulletHomingSystem(Contexts& contexts)
    : BulletCopySystem(contexts, GameMatcher::Homing()) {}

// Only the turn rate comes from the weapon. The target starts at -1, the mark for "none", which
// HomingFindSystem's filter looks for.
void WeaponBulletHomingSystem::Copy(GameEntity& weapon, GameEntity& bullet) {
  bullet.ReplaceHoming(-1, weapon.homing()->homingSpeed);
}

WeaponBulletSplitSystem::WeaponBulletSplitSystem(Contexts& contexts)
    : BulletCopySystem(contexts, GameMatcher::SplitBullet()) {}

// Each bullet counts down its own copy, so the weapon's timer stays at its full value and can be
// handed to later generations in Split.
void WeaponBulletSplitSystem::Copy(GameEntity& weapon, GameEntity& bullet) {
  const auto* split = weapon.splitBullet();
  bullet.ReplaceSplitBullet(split->charges, split->timer, split->angle);
}

WeaponHelpersSystem::WeaponHelpersSystem(Contexts& contexts)
    : BulletCopySystem(contexts, GameMatcher::BulletCritHelpers()) {}

void WeaponHelpersSystem::Copy(GameEntity& weapon, GameEntity& bullet) {
  bullet.ReplaceBulletCritHelpers(weapon.bulletCritHelpers()->count, weapon.bulletCritHelpers()->coofDamage);
}

SplitBulletSystem::SplitBulletSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _bullets(contexts.game->GetGroup(AllOf(GameMatcher::Bullet(), GameMatcher::SplitBullet()))) {}

// Walks a buffered copy of the group, since Split creates and marks entities during the loop. The
// timer is tested before it is reduced: with 0.05 left and frames of 0.02, it goes 0.03, 0.01,
// -0.01 and the split comes on the fourth pass.
void SplitBulletSystem::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* bullet : _bullets.GetEntities(_buffer)) {
    if (!bullet->hasSplitBullet()) continue;
    // Split marks the parent with DestroyEntity, so this test also keeps a parent that is still in
    // the group from splitting twice.
    const bool stopped = bullet->isDisable() || bullet->isDestroyEntity();
    if (bullet->splitBullet()->timer <= 0 && !stopped) Split(*bullet);
    if (bullet->hasSplitBullet()) bullet->mutableSplitBullet()->timer -= dt;
  }
}

// Reads what it needs from the parent, builds two children from it and marks the parent for
// destruction. Charges count generations: a bullet with 2 charges becomes two with 1, and those
// become four that split no more.
void SplitBulletSystem::Split(GameEntity& parent) {
  // A bullet without a loaded object or a straight flight is left whole. Its timer stays at or
  // below zero, so Execute tries again on the next frame.
  if (!parent.hasView() || !parent.view()->view || !parent.view()->view->Go() ||
      !parent.hasTransformStraight())
    return;
  const IView& view = *parent.view()->view;
  const quarnel::Transform& object = view.Go()->transform();
  const std::string asset = view.AssetPath();
  const Quaternion rotation = object.rotation();
  quarnel::Transform* parentTransform = object.parent();
  const Vector3 position = parent.hasPosition() ? parent.position()->Value() : view.Position();
  const float angle = parent.splitBullet()->angle;
  const float speed = parent.transformStraight()->speed.magnitude();
  GameEntity* weapon = parent.hasWeaponOwner() ? ContextsExtensions::GetEntityWithId(
                                                     _contexts.game, parent.weaponOwner()->idEntity)
                                               : nullptr;
  if (parent.hasId()) parent.RemoveId();
  if (parent.hasLoadAsset()) parent.RemoveLoadAsset();

  for (int k = 0; k < 2; ++k) {
    // The two yaws lie evenly around the parent's facing: an angle of 30 gives -15 for k = 0 and
    // +15 for k = 1.
    const float yaw = angle * static_cast<float>(k) - angle * 0.5f;
    const Quaternion turned = rotation * Quaternion::AngleAxis(yaw, Vector3::up());
    GameEntity* child = _contexts.game->CreateEntity();
    CopyGameplay(parent, *child);
    // The child faces where it flies, so a later split fans around its own flight.
    _services.view->AddLoadView(child, asset, position, turned, parentTransform);
    // Overwrites the velocity copied from the parent: the same speed, now along the child's own
    // forward axis.
    child->ReplaceTransformStraight(turned * Vector3{0, 0, speed});
    // The copied timer is the parent's, already run down to zero or less. A child that may split
    // again must get the weapon's full timer, or it would split at once.
    auto* split = child->mutableSplitBullet();
    split->charges -= 1;
    // Without the firing weapon the next timer is unknown: the children fly on unsplit.
    if (split->charges <= 0 || !weapon || !weapon->hasSplitBullet())
      child->RemoveSplitBullet();
    else
      split->timer = weapon->splitBullet()->timer;
  }
  parent.isDestroyEntity(true);
}

// View is part of the trigger because scoring needs a position: a bullet given its homing before
// its object is loaded is picked up when the view arrives. Dead and disabled characters are not
// candidates.
HomingFindSystem::HomingFindSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::Homing(), GameMatcher::Bullet(), GameMatcher::View()).Added()),
      _candidates(contexts.game->GetGroup(AnyOf(GameMatcher::AIActivated(), GameMatcher::Player())
                                              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

bool HomingFindSystem::Filter(GameEntity* entity) {
  return entity->hasHoming() && entity->homing()->target == -1 && entity->hasView() && entity->view()->view;
}

// Keeps the lowest score; on a tie the first candidate found stays. If nobody qualifies, the
// target remains -1 and HomingSystem leaves the bullet on its course.
void HomingFindSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* bullet : entities) {
    const IView& view = *bullet->view()->view;
    const int mask = bullet->hasCollider() ? bullet->collider()->layerMask : -1;
    float best = std::numeric_limits<float>::infinity();
    int chosen = -1;
    for (GameEntity* candidate : _candidates.GetEntities()) {
      if (!candidate->hasView() || !candidate->view()->view || !candidate->hasId()) continue;
      const IView& target = *candidate->view()->view;
      // The mask has one bit per layer, so layer 8 is tested with 256. A mask of -1, also used for
      // a bullet without a collider, accepts every layer.
      if (mask != -1 && !(mask & (1 << target.Layer()))) continue;
      const float score = HomingScore(view.Forward(), target.Position() - view.Position());
      if (score < best) {
        best = score;
        chosen = candidate->id()->value;
      }
    }
    bullet->mutableHoming()->target = chosen;  // in place: choosing must not trigger the choice again
  }
}

HomingSystem::HomingSystem(Contexts& contexts)
    : _contexts(contexts),
      _bullets(contexts.game->GetGroup(AllOf(GameMatcher::Homing(), GameMatcher::View()))) {}

// Turns the object first and then lines the velocity up with its new forward axis, so facing and
// flight agree while the speed stays the same.
void HomingSystem::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* bullet : _bullets.GetEntities(_buffer)) {
    if (!bullet->hasHoming() || bullet->homing()->target == -1 || !bullet->view()->view) continue;
    GameEntity* target = ContextsExtensions::GetEntityWithId(_contexts.game, bullet->homing()->target);
    if (!target || target->isDisable() || !target->hasView() || !target->view()->view) {
      // Replaced rather than written in place, so that the change raises the event
      // HomingFindSystem reacts to and a new target is sought.
      bullet->ReplaceHoming(-1, bullet->homing()->homingSpeed);
      continue;
    }
    IView& view = *bullet->view()->view;
    const Vector3 d = Ground(target->view()->view->Position() - view.Position());
    const Quaternion desired = Quaternion::LookRotation(d);
    // The share applies to the turn still remaining, so the bullet turns quickly at first and more
    // gently as it lines up: at rate 5 and 0.02 s, 90 degrees shrink to 81, then to about 73.
    view.Rotation(Quaternion::Slerp(view.Rotation(), desired, bullet->homing()->homingSpeed * dt));
    if (bullet->hasTransformStraight()) {
      Vector3& speed = bullet->mutableTransformStraight()->speed;
      speed = view.Forward() * speed.magnitude();
    }
  }
}

BulletCritHelperSystem::BulletCritHelperSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::BulletCritHelpers(), GameMatcher::WeaponDamageDeal()).Added()),
      _contexts(contexts),
      _services(services) {}

bool BulletCritHelperSystem::Filter(GameEntity* entity) {
  return entity->hasBulletCritHelpers() && entity->hasWeaponDamageDeal() &&
         entity->weaponDamageDeal()->deal && entity->hasId();
}

// Goes through the weapon's damage requests and releases n helpers for each critical one. The
// owner must have a view; it is handed on to work out which layers the helpers may hit.
void BulletCritHelperSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    const int n = weapon->bulletCritHelpers()->count;
    GameEntity* owner = weapon->hasEntityOwner() ? ContextsExtensions::GetEntityWithId(
                                                       _contexts.game, weapon->entityOwner()->owner)
                                                 : nullptr;
    if (n <= 0 || !owner || !owner->hasView() || !owner->view()->view) continue;
    // A ranged weapon's damage takes precedence over a melee one's; with neither, the helpers
    // still fly but carry 0 damage.
    const float base = weapon->hasWeapon()        ? weapon->weapon()->Damage()
                       : weapon->hasMeleeWeapon() ? weapon->meleeWeapon()->Damage()
                                                  : 0;
    // The fraction is cut off: a base of 15 with a factor of 0.25 gives 3.75, dealt as 3.
    const float damage = static_cast<float>(TruncToInt(base * weapon->bulletCritHelpers()->coofDamage));
    const int mask = Helpers::GetWeaponLayerMask(_services.engine->layers(), owner, weapon);
    for (int id : *weapon->weaponDamageDeal()->deal) {
      GameEntity* request = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      if (!request || !request->isCritDamage() || !request->hasDamageTo()) continue;
      const Vector3 p = request->damageTo()->pos;
      // Faces against the direction of the hit, so the fan opens back from the struck target.
      const Quaternion back = Quaternion::LookRotation(-1.0f * request->damageTo()->dir);
      for (int i = 0; i < n; ++i) {
        const Quaternion r = back * Quaternion::AngleAxis(HelperYaw(i, n), Vector3::up());
        const Vector3 forward = r * Vector3::forward();
        GameEntity* helper = _contexts.game->CreateEntity();
        helper->AddDamageDeal(damage);
        helper->isBullet(true);
        helper->AddCollider(kHelperRadius, mask);
        // Starts without a target; HomingFindSystem chooses one when the helper's view exists,
        // using the collider mask set above.
        helper->AddHoming(-1, kHelperTurn);
        helper->AddWeaponOwner(weapon->id()->value);
        // Helpers that never touch a collider would fly for the rest of the stage: they age like bullets.
        helper->AddLifeTime(kHelperLifetime);
        helper->AddTime(0);
        _services.view->AddLoadView(helper, kHelperProjectile, p + forward * kHelperSpawnDistance, r,
                                    nullptr);
        helper->AddTransformStraight(forward * kHelperSpeed);
      }
    }
  }
}
