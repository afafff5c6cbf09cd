/*
 * Runs the clock boss's loop of choosing, walking, acting and choosing again. The state lives on
 * the boss entity: AiClockShoot or AiClockSkill marks the action under way, and AIInspect is the
 * walking order, whose removal is taken as arrival. A shooting run ends on a timer; the skill
 * moves from state 0 (walking) to 1 (animation started) and ends when the animation event releases
 * the ring. Removing the action component renews AIActivated, which leads to the next choice a
 * second later.
 */
#include "ai/bosses/ClockBossSystems.h"

#include "ai/bosses/BossActions.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;
using quarnel::ecs::AnyOf;

namespace {
constexpr float kChoiceDelay = 1;
constexpr float kOrderTime = 3;
constexpr float kShootRun = 3;
// Counted from arrival, like the run itself, so the action ends as the firing does; with the
// choice delay, the next pick comes about 4 s after arrival.
constexpr float kShootAction = 3;
constexpr float kSkillAcross = 3;
constexpr int kRingBullets = 5;
// Five bullets at 72 degrees fill the 360 of a circle, so a change of the bullet count needs a new
// step.
constexpr float kRingStep = 72;
constexpr float kRingSpeed = 10;
constexpr float kRingTurn = 120;
constexpr float kRingLife = 4;
constexpr float kRingRadius = 0.5f;
constexpr float kRingHeight = 0.7f;
constexpr const char* kSkillTrigger = "Use Skill";
constexpr const char* kSkillEvent = "UseSkill";
constexpr const char* kRingBullet = "Projectiles/ProjectileSmoke_Time";
constexpr const char* kSkillTell = "Effects/BossTells/ClockRing";
}  // namespace

AiClockSystem::AiClockSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated(), GameMatcher::AiClock()).Added()),
      _contexts(contexts),
      _services(services) {}

bool AiClockSystem::Filter(GameEntity* /*entity*/) {
  return true;
}

void AiClockSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    bosses::AfterGameTime(_contexts, bosses::BossId(entity, _services), kChoiceDelay, [](GameEntity* boss) {
      // A second activation while an action is under way must not start a second one.
      if (boss->hasAiClockShoot() || boss->hasAiClockSkill()) return;
      // The upper bound is excluded, so this draws 0 or 1.
      if (quarnel::Random::global().Range(0, 2) == 1)
        boss->AddAiClockShoot(0);
      else
        boss->AddAiClockSkill(0);
    });
  }
}

AiClockCheckSkills::AiClockCheckSkills(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AnyOf(GameMatcher::AiClockShoot(), GameMatcher::AiClockSkill()).Removed()) {}

bool AiClockCheckSkills::Filter(GameEntity* /*entity*/) {
  return true;
}

void AiClockCheckSkills::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The renewed flag brings AiClockSystem back in a later pass.
    entity->isAIActivated(false);
    // Dropped first, so that setting it counts as added again, which is what AiClockSystem
    // collects.
    entity->isAIActivated(true);
  }
}

AiClockShootSystem::AiClockShootSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AiClock(), GameMatcher::AiClockShoot()).Added()),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::Position()))) {}

bool AiClockShootSystem::Filter(GameEntity* entity) {
  return entity->hasAiClockShoot() && entity->aiClockShoot()->state == 0;
}

void AiClockShootSystem::Execute(const std::vector<GameEntity*>& entities) {
  GameEntity* player = _player.GetSingleEntity();
  for (GameEntity* entity : entities) {
    if (!player) {
      // Nothing to walk to: end the action, the next choice comes a second later.
      entity->RemoveAiClockShoot();
      continue;
    }
    // The player's position is read once, so the order does not follow a player who moves on.
    entity->ReplaceAIInspect(player->position()->Value(), kOrderTime, 0, Vector3::zero());
  }
}

AiClockShootReadySystem::AiClockShootReadySystem(Contexts& contexts, Services& services)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::AiClock(), GameMatcher::AiClockShoot(), GameMatcher::AIInspect()).Removed()),
      _contexts(contexts),
      _services(services) {}

// The group is left when any of its three components goes, so the filter makes sure that it was
// the walking order that ended and that the action still stands.
bool AiClockShootReadySystem::Filter(GameEntity* entity) {
  return entity->hasAiClockShoot() && entity->aiClockShoot()->state == 0 && !entity->hasAIInspect();
}

void AiClockShootReadySystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    bosses::AfterGameTime(_contexts, bosses::BossId(entity, _services), kShootAction, [](GameEntity* boss) {
      if (boss->hasAiClockShoot()) boss->RemoveAiClockShoot();
    });
    entity->ReplaceAIShootAttack(kShootRun, 0);
  }
}

AiClockSkillSystem::AiClockSkillSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AiClock(), GameMatcher::AiClockSkill()).Added()),
      _contexts(contexts) {}

bool AiClockSkillSystem::Filter(GameEntity* entity) {
  return entity->hasAiClockSkill() && entity->aiClockSkill()->state == 0;
}

void AiClockSkillSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    const quarnel::Vector2 r = quarnel::Random::global().InsideUnitCircle();
    // The spawn point is where the boss was loaded; a boss without one circles where it stands.
    const Vector3 spawn = entity->hasLoadAsset()  ? entity->loadAsset()->position
                          : entity->hasPosition() ? entity->position()->Value()
                                                  : Vector3::zero();
    // The unit circle is stretched along x only: a draw of (0.6, -0.8) gives the offset (1.8, 0,
    // -0.8) from the spawn point.
    entity->ReplaceAIInspect(spawn + Vector3{kSkillAcross * r.x, 0, r.y}, kOrderTime, 0, Vector3::zero());
    bosses::ShowTell(_contexts, entity, kSkillTell);
  }
}

AiClockSkillBoomSystem::AiClockSkillBoomSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AiClockSkill(), GameMatcher::AnimCatcher()).Added()),
      _contexts(contexts),
      _layers(services.engine->layers()) {}

// The angle grows with age and is applied to the velocity passed in, leaving the speed as it was:
// at 0.75 s the heading is 90 degrees off, and at 3 s it has come full circle.
Vector3 AiClockSkillBoomSystem::CustomBulletMovement(Vector3 needVector, float currentTime) {
  return quarnel::RotateY(needVector, currentTime * kRingTurn);
}

// A caught event can still be on the boss when a new skill is added; state 0 keeps it from setting
// off the ring before the walk and the animation.
bool AiClockSkillBoomSystem::Filter(GameEntity* entity) {
  return entity->hasAiClockSkill() && entity->aiClockSkill()->state == 1 && entity->hasAnimCatcher() &&
         entity->animCatcher()->catchedEvent == kSkillEvent;
}

void AiClockSkillBoomSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (entity->hasView() && entity->view()->view) {
      const IView& view = *entity->view()->view;
      GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
      // Without a chosen weapon the ring is still released, with damage 0 and the mask worked out
      // from the boss alone.
      const float damage = weapon && weapon->hasWeapon() ? weapon->weapon()->Damage() : 0;
      const int mask = weapon ? Helpers::GetWeaponLayerMask(_layers, entity, weapon)
                              : Helpers::GetWeaponLayerMask(_layers, entity);
      const Vector3 from = view.Position() + Vector3{0, kRingHeight, 0};
      const Vector3 forward = view.Forward();
      for (int i = 0; i < kRingBullets; ++i) {
        const Vector3 d = quarnel::RotateY(forward, kRingStep * static_cast<float>(i));
        GameEntity* bullet = _contexts.game->CreateEntity();
        bullet->isBullet(true);
        bullet->AddTransformStraight(d * kRingSpeed);
        bullet->AddCollider(kRingRadius, mask);
        bullet->AddLoadAsset(kRingBullet, from, Quaternion::LookRotation(d), nullptr);
        bullet->AddDamageDeal(damage);
        bullet->AddCustomMovement(&AiClockSkillBoomSystem::CustomBulletMovement);
        bullet->AddTime(0);
        bullet->AddLifeTime(kRingLife);
      }
    }
    // Outside the view check, so a boss without a view also ends the skill and does not wait for
    // the watchdog.
    entity->RemoveAiClockSkill();
  }
}

AiClockSkillReadySystem::AiClockSkillReadySystem(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::AiClock(), GameMatcher::AiClockSkill(), GameMatcher::AIInspect()).Removed()) {}

bool AiClockSkillReadySystem::Filter(GameEntity* entity) {
  return entity->hasAiClockSkill() && entity->aiClockSkill()->state == 0 && !entity->hasAIInspect();
}

void AiClockSkillReadySystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (entity->hasAnimation() && entity->animation()->animator)
      entity->animation()->animator->SetTrigger(kSkillTrigger);
    // Set even without an animator: from here on the event is accepted, and if none comes the
    // watchdog ends the skill after its wait.
    entity->mutableAiClockSkill()->state = 1;
  }
}
