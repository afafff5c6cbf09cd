/*
 * Drives the boss through a loop in which it picks a push, a jump or a fan of projectiles, plays
 * it out and picks again a second later. FatBossJump, FatBossPush and the FatBossSkill flag mark
 * the action under way, and the systems hand over through them and through caught animation
 * events. Reactive systems start and finish the steps, while those built on FatBossWatch run per
 * frame to move the boss, turn it or time the push. Removing the marker renews the activation for
 * the next round. The jump and the fan depend on animation events; the push goes by time and
 * distance.
 */
#include "ai/bosses/FatBossSystems.h"

#include <algorithm>

#include "ai/bosses/BossActions.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;
using quarnel::ecs::AnyOf;

namespace {
constexpr float kChoiceDelay = 1;
constexpr float kPushApproach = 2;
// Squared, to be compared with a squared length: the strike comes within about 3.46 units.
constexpr float kPushReachSqr = 12;
constexpr float kPushHold = 0.5f;
constexpr float kJumpAhead = 10;
constexpr float kJumpSpeed = 14;
constexpr float kBlastRadius = 3;
constexpr float kFanAngle = 30;
constexpr float kFanSpeed = 15;
constexpr float kFanRadius = 0.5f;
constexpr float kFanHeight = 0.7f;
// The fan's projectiles expire like the clock's ring; left alone they would fly for the rest of the stage.
constexpr float kFanLife = 4;
constexpr const char* kShockWave = "Test/ShockWave";
constexpr const char* kProjectile = "Projectiles/ProjectileSmoke";
constexpr const char* kPushTell = "Effects/BossTells/FatPush";
constexpr const char* kJumpTell = "Effects/BossTells/FatJump";
constexpr const char* kSkillTell = "Effects/BossTells/FatSkill";

quarnel::Animator* AnimatorOf(GameEntity* boss) {
  return boss->hasAnimation() ? boss->animation()->animator : nullptr;
}

// Also hands the chosen weapon back through the last parameter, for the layer mask. That weapon
// can be set although the damage is 0, when it is not a melee weapon.
float MeleeDamage(GameEntity* boss, Contexts& contexts, GameEntity*& weapon) {
  weapon = Helpers::GetChoosenWeapon(boss, contexts);
  return weapon && weapon->hasMeleeWeapon() ? weapon->meleeWeapon()->Damage() : 0;
}

int MaskOf(const quarnel::Layers& layers, GameEntity* boss, GameEntity* weapon) {
  return weapon ? Helpers::GetWeaponLayerMask(layers, boss, weapon)
                : Helpers::GetWeaponLayerMask(layers, boss);
}

// Height is dropped before scaling to length 1, so a target above or below turns the boss no
// differently. Callers skip a zero difference, which has no direction.
void Face(GameEntity* boss, Vector3 d) {
  const quarnel::Vector2 ground = quarnel::Vector2{d.x, d.z}.normalized();
  boss->ReplaceWatchDirection(ground);
}

bool EventIs(GameEntity* entity, const char* name) {
  return entity->hasAnimCatcher() && entity->animCatcher()->catchedEvent == name;
}
}  // namespace

// Shared by the per-frame systems: the subclass's matcher picks the bosses to go over, and the
// player group serves those that need the player, who may be missing.
FatBossWatch::FatBossWatch(Contexts& contexts, const quarnel::ecs::Matcher& matcher)
    : _group(contexts.game->GetGroup(matcher)),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::Position()))) {}

FatBossActivatedSystem::FatBossActivatedSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FatBoss(), GameMatcher::AIActivated()).Added()),
      _contexts(contexts),
      _services(services) {}

// Activation alone does not start a second action while one is under way; the delayed call tests
// this again, since an action may have begun during the second in between.
bool FatBossActivatedSystem::Filter(GameEntity* entity) {
  return !entity->hasFatBossJump() && !entity->hasFatBossPush() && !entity->isFatBossSkill();
}

void FatBossActivatedSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    bosses::AfterGameTime(_contexts, bosses::BossId(entity, _services), kChoiceDelay, [](GameEntity* boss) {
      if (boss->hasFatBossJump() || boss->hasFatBossPush() || boss->isFatBossSkill()) return;
      // The upper bound is excluded: 0, 1 and 2 are equally likely, and 2 takes the default
      // branch.
      switch (quarnel::Random::global().Range(0, 3)) {
        case 0:
          boss->AddFatBossPush(kPushApproach, false);
          break;
        case 1:
          // The zero target only fills the field: FatBossJumpSystem sets the landing point, and
          // the leap does not move until jumping turns true.
          boss->AddFatBossJump(false, Vector3::zero());
          break;
        default:
          boss->isFatBossSkill(true);
          break;
      }
    });
  }
}

FatBossSkillEnd::FatBossSkillEnd(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AnyOf(GameMatcher::FatBossJump(), GameMatcher::FatBossSkill(),
                                           GameMatcher::FatBossPush())
                                         .Removed()) {}

bool FatBossSkillEnd::Filter(GameEntity* /*entity*/) {
  return true;
}

// Collected when none of the three markers is left on the boss, whether its own system or the
// watchdog took it off. The flag is cleared first so that setting it counts as an addition;
// FatBossActivatedSystem runs earlier in the feature and so picks it up in the next pass.
void FatBossSkillEnd::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    entity->isAIActivated(false);
    entity->isAIActivated(true);
  }
}

FatBossJumpSystem::FatBossJumpSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FatBossJump()).NoneOf(GameMatcher::Dead()).Added()),
      _contexts(contexts),
      _services(services),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::Position()))) {}

// Only a complete path counts: a partial one stops short of the point. The path object is a member
// kept between calls, so it is emptied first.
bool FatBossJumpSystem::Walkable(Vector3 from, Vector3 to) {
  _path.Clear();
  _services.navigation->CalculatePath(from, to, _path);
  return _path.status == quarnel::navigation::PathStatus::Complete;
}

bool FatBossJumpSystem::Filter(GameEntity* entity) {
  return entity->hasFatBossJump() && !entity->fatBossJump()->jumping;
}

void FatBossJumpSystem::Execute(const std::vector<GameEntity*>& entities) {
  GameEntity* player = _player.GetSingleEntity();
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = AnimatorOf(entity)) animator->SetTrigger("Jump");
    const Vector3 own = entity->hasPosition() ? entity->position()->Value() : Vector3::zero();
    // Starts as the boss's own position, so without a player, or with no mesh point found, it
    // jumps on the spot.
    Vector3 target = own;
    if (player) {
      const Vector3 p = player->position()->Value();
      const Vector3 v = player->hasCharacter() && player->character()->controller
                            ? player->character()->controller->velocity()
                            : Vector3::zero();
      // A point off the mesh lands on the player, and failing that in place: never at the world origin.
      // The point ahead must be one the player can walk to: the nearest surface beyond the room's wall
      // is another room's, and a boss landing there could never come back to the fight.
      Vector3 sampled;
      // With the player at (2, 0, 3) running along +z, the point tried is (2, 0, 13), whatever the
      // running speed. Sampling comes first, because the path is worked out to the sampled point.
      if (_services.navigation->SamplePosition(p + v.normalized() * kJumpAhead, sampled) &&
          Walkable(p, sampled))
        target = sampled;
      else if (_services.navigation->SamplePosition(p, sampled))
        target = sampled;
    }
    entity->mutableFatBossJump()->target = target;
    bosses::ShowTellAt(_contexts, target, kJumpTell);  // where it lands: the blast's reach
  }
}

FatBossJumpEnd::FatBossJumpEnd(Contexts& contexts, Services& services)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::FatBoss(), GameMatcher::AnimCatcher()).NoneOf(GameMatcher::Dead()).Added()),
      _contexts(contexts),
      _layers(services.engine->layers()) {}

bool FatBossJumpEnd::Filter(GameEntity* entity) {
  return EventIs(entity, "JumpHit");
}

void FatBossJumpEnd::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (!entity->hasFatBossJump()) continue;  // a stray landing event outside a jump
    GameEntity* weapon = nullptr;
    const float damage = MeleeDamage(entity, _contexts, weapon);
    GameEntity* blast = _contexts.game->CreateEntity();
    blast->AddDamageArea(damage, kBlastRadius);
    blast->AddCollider(kBlastRadius, MaskOf(_layers, entity, weapon));
    // The boss may not have reached the target when the event comes, so the blast goes off where
    // it really is.
    const Vector3 at = entity->hasPosition() ? entity->position()->Value() : entity->fatBossJump()->target;
    blast->AddLoadAsset(kShockWave, at, Quaternion::identity(), nullptr);
    entity->RemoveFatBossJump();
  }
}

FatBossJumpBegin::FatBossJumpBegin(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::FatBoss(), GameMatcher::AnimCatcher()).NoneOf(GameMatcher::Dead()).Added()) {}

bool FatBossJumpBegin::Filter(GameEntity* entity) {
  return EventIs(entity, "JumpBegin") && entity->hasFatBossJump();
}

// Hands the boss from FatBossJumpWatch, which turns it during the wind-up, to FatBossJumpMove,
// which carries it to the target.
void FatBossJumpBegin::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->mutableFatBossJump()->jumping = true;
}

FatBossJumpMove::FatBossJumpMove(Contexts& contexts)
    : FatBossWatch(contexts,
                   AllOf(GameMatcher::FatBossJump(), GameMatcher::View()).NoneOf(GameMatcher::Dead())) {}

void FatBossJumpMove::Execute() {
  const float step = kJumpSpeed * quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (!entity->fatBossJump()->jumping || !entity->view()->view || !entity->hasPosition()) continue;
    const Vector3 from = entity->position()->Value();
    const Vector3 target = entity->fatBossJump()->target;
    const Vector3 d = target - from;
    const float length = d.magnitude();
    // At 0.02 s a frame the step is 0.28, so with 7 units to go the boss covers 0.04 of the
    // difference. Landing exactly when the rest fits in one step prevents overshoot, and also a
    // division by zero at the target, where the boss stays until the landing event.
    const Vector3 to = length <= step ? target : from + d * (step / length);
    entity->view()->view->Position(to);
    // Kept in step with the object, so that later systems of this pass see the leap.
    entity->mutablePosition()->Value(to);
  }
}

FatBossJumpWatch::FatBossJumpWatch(Contexts& contexts)
    : FatBossWatch(contexts,
                   AllOf(GameMatcher::FatBossJump(), GameMatcher::Position()).NoneOf(GameMatcher::Dead())) {}

void FatBossJumpWatch::Execute() {
  if (!_player.GetSingleEntity()) return;
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (entity->fatBossJump()->jumping) continue;
    const Vector3 d = entity->fatBossJump()->target - entity->position()->Value();
    if (d.sqrMagnitude() > 0) Face(entity, d);
  }
}

FatBossPushSystem::FatBossPushSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FatBossPush()).NoneOf(GameMatcher::Dead()).Added()),
      _contexts(contexts) {}

// FatBossPushWatchSystem replaces the component when the strike is due, which collects it here
// again; the push flag leaves that second change to FatBossPushHitSystem, so the tell is shown
// once.
bool FatBossPushSystem::Filter(GameEntity* entity) {
  return entity->hasFatBossPush() && !entity->fatBossPush()->push;
}

void FatBossPushSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = AnimatorOf(entity)) animator->SetBool("Push", true);
    entity->isMeleeAnimAttack(true);
    bosses::ShowTell(_contexts, entity, kPushTell);
  }
}

FatBossPushWatchSystem::FatBossPushWatchSystem(Contexts& contexts)
    : FatBossWatch(contexts,
                   AllOf(GameMatcher::FatBossPush(), GameMatcher::AIActivated(), GameMatcher::Position())
                       .NoneOf(GameMatcher::Dead())) {}

void FatBossPushWatchSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player) return;
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    FatBossPushComponent* push = entity->mutableFatBossPush();
    push->time -= dt;
    const Vector3 d = player->position()->Value() - entity->position()->Value();
    // Strikes when the 2 s are up or the player is close: a difference of (3, 0, 1) gives 10 and
    // strikes at once, (3, 0, 2) gives 13 and waits. The push flag limits this to one strike, as
    // the time goes on falling afterwards.
    if ((push->time < 0 || d.sqrMagnitude() < kPushReachSqr) && !push->push) {
      // Replaced with itself so that the strike system collects it.
      entity->ReplaceFatBossPush(push->time, true);
    }
    entity->ReplaceWatchDirection({d.x, d.z});
  }
}

FatBossPushHitSystem::FatBossPushHitSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FatBossPush()).NoneOf(GameMatcher::Dead()).Added()),
      _contexts(contexts),
      _services(services) {}

bool FatBossPushHitSystem::Filter(GameEntity* entity) {
  return entity->hasFatBossPush() && entity->fatBossPush()->push;
}

void FatBossPushHitSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = AnimatorOf(entity)) {
      animator->SetTrigger("PushHit");
      animator->SetBool("Push", false);
    }
    // The component stays for half a second after the strike, so no other action can start
    // meanwhile. Its removal renews the activation, and the next choice comes about 1.5 s after
    // the strike.
    bosses::AfterGameTime(_contexts, bosses::BossId(entity, _services), kPushHold, [](GameEntity* boss) {
      if (boss->hasFatBossPush()) boss->RemoveFatBossPush();
    });
  }
}

FatBossSkillSystem::FatBossSkillSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FatBoss(), GameMatcher::FatBossSkill()).Added()),
      _contexts(contexts) {}

bool FatBossSkillSystem::Filter(GameEntity* /*entity*/) {
  return true;
}

void FatBossSkillSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = AnimatorOf(entity)) animator->SetTrigger("Skill");
    bosses::ShowTell(_contexts, entity, kSkillTell);
  }
}

FatBossSkillAnim::FatBossSkillAnim(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AnimCatcher(), GameMatcher::FatBossSkill()).Added()),
      _contexts(contexts),
      _layers(services.engine->layers()) {}

bool FatBossSkillAnim::Filter(GameEntity* entity) {
  return entity->isFatBossSkill() && EventIs(entity, "Skill");
}

void FatBossSkillAnim::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The caught event would otherwise stay on the boss, and the next time the skill flag is set
    // this system would be collected with it and release the fan before the animation.
    entity->mutableAnimCatcher()->catchedEvent.clear();
    if (!entity->hasView() || !entity->view()->view || !entity->hasPosition()) {
      // Nothing is fired without a view or position, but the skill must still end for the boss to
      // choose again.
      entity->isFatBossSkill(false);
      continue;
    }
    GameEntity* weapon = nullptr;
    const float damage = MeleeDamage(entity, _contexts, weapon);
    const int mask = MaskOf(_layers, entity, weapon);
    const Vector3 from = Helpers::Position(entity) + Vector3{0, kFanHeight, 0};
    const Vector3 forward = Helpers::Forward(entity);
    for (const float angle : {-kFanAngle, 0.0f, kFanAngle}) {
      const Vector3 u = quarnel::RotateY(forward, angle);
      GameEntity* projectile = _contexts.game->CreateEntity();
      projectile->isBullet(true);
      projectile->AddTransformStraight(u * kFanSpeed);
      projectile->AddCollider(kFanRadius, mask);
      projectile->AddLoadAsset(kProjectile, from, Quaternion::LookRotation(u), nullptr);
      projectile->AddDamageDeal(damage);
      projectile->AddTime(0);
      projectile->AddLifeTime(kFanLife);
    }
    entity->isFatBossSkill(false);
  }
}

FatBossSkillWatch::FatBossSkillWatch(Contexts& contexts)
    : FatBossWatch(contexts,
                   AllOf(GameMatcher::FatBossSkill(), GameMatcher::Position()).NoneOf(GameMatcher::Dead())) {}

// Turns the boss towards the player for as long as the skill flag stands, so the fan is aimed by
// where the boss faces when the event comes, not by the player's position at that moment.
void FatBossSkillWatch::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player) return;
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    const Vector3 d = player->position()->Value() - entity->position()->Value();
    if (d.sqrMagnitude() > 0) Face(entity, d);
  }
}
