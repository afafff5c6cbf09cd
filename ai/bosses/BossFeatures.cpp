/*
 * Builds the bosses' system lists and ties them to their enemy type keys. Within a feature the
 * systems talk through components on the boss: one system adds or changes a component, and another
 * collects that change. The order therefore decides whether a change is handled in the same pass
 * or the next. The watchdog comes last, so the systems that handle an animation event have had
 * their turn before it counts the frame as waited.
 */
#include "ai/bosses/BossFeatures.h"

#include "ai/bosses/BossActions.h"
#include "ai/bosses/ClockBossSystems.h"
#include "ai/bosses/FatBossSystems.h"
#include "ai/bosses/IllusionistSystems.h"
#include "ai/core/EnemiesType.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"

using std::make_shared;

namespace {
// Longer than any authored skill animation takes to reach its event.
constexpr float kEventWait = 3;
// The fan skill shares this limit, as one watchdog covers both actions.
constexpr float kJumpWait = 4;
}  // namespace

void ClockBossFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AiClockSystem>(contexts, services));
  Add(make_shared<AiClockCheckSkills>(contexts));
  Add(make_shared<AiClockShootSystem>(contexts));
  Add(make_shared<AiClockShootReadySystem>(contexts, services));
  Add(make_shared<AiClockSkillSystem>(contexts));
  Add(make_shared<AiClockSkillBoomSystem>(contexts, services));
  Add(make_shared<AiClockSkillReadySystem>(contexts));
  // State 1 means the skill animation has been started; the walk before it (state 0) is bounded by
  // its own order time and is not counted. Removing the component makes AiClockCheckSkills renew
  // the activation, so the boss goes on to its next choice.
  Add(make_shared<bosses::BossActionWatchdog>(
      contexts, GameMatcher::AiClock(), kEventWait,
      [](GameEntity* boss) { return boss->hasAiClockSkill() && boss->aiClockSkill()->state == 1; },
      [](GameEntity* boss) { boss->RemoveAiClockSkill(); }));
}

void FatBossFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<FatBossActivatedSystem>(contexts, services));
  Add(make_shared<FatBossSkillEnd>(contexts));
  Add(make_shared<FatBossJumpSystem>(contexts, services));
  Add(make_shared<FatBossJumpEnd>(contexts, services));
  Add(make_shared<FatBossJumpBegin>(contexts));
  Add(make_shared<FatBossJumpMove>(contexts));
  Add(make_shared<FatBossJumpWatch>(contexts));
  Add(make_shared<FatBossPushSystem>(contexts));
  // Ahead of FatBossPushHitSystem, so a strike decided here is collected in the same pass.
  Add(make_shared<FatBossPushWatchSystem>(contexts));
  Add(make_shared<FatBossPushHitSystem>(contexts, services));
  Add(make_shared<FatBossSkillSystem>(contexts));
  Add(make_shared<FatBossSkillAnim>(contexts, services));
  Add(make_shared<FatBossSkillWatch>(contexts));
  // The jump waits for two events (the wind-up, then the leap), so it gets the longer wait.
  Add(make_shared<bosses::BossActionWatchdog>(
      contexts, GameMatcher::FatBoss(), kJumpWait,
      [](GameEntity* boss) { return boss->hasFatBossJump() || boss->isFatBossSkill(); },
      [](GameEntity* boss) {
        // Either action may be the one that hung, so both are ended; FatBossSkillEnd then renews
        // the activation. A push is not watched, because it ends on its own timer.
        if (boss->hasFatBossJump()) boss->RemoveFatBossJump();
        boss->isFatBossSkill(false);
      }));
}

void IllusionistFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<IllusionistActivatedSystem>(contexts, services));
  Add(make_shared<IllusionistAfterInspectSystem>(contexts));
  Add(make_shared<IllusionistInspectSystem>(contexts));
  Add(make_shared<IllusionistDead>(contexts));
  Add(make_shared<IllusionistAfterHelpersSystem>(contexts));
  Add(make_shared<IllusionistShockwaveMove>(contexts));
  Add(make_shared<IllusionistShockwaveUse>(contexts));
  Add(make_shared<IllusionistShockwaveBoom>(contexts, services));
  Add(make_shared<IllusionistSpawnIllusions>(contexts, services));
  Add(make_shared<IllusionistCircleMovementBegin>(contexts));
  Add(make_shared<IllusionistCircleMovementShoot>(contexts));
  Add(make_shared<IllusionistSecondStageSystem>(contexts));
  Add(make_shared<IllusionistMultipleSystem>(contexts));
  Add(make_shared<IllusionistPartialDeadSystem>(contexts));
  Add(make_shared<IllusionistSpawnHelpersSystem>(contexts));
  Add(make_shared<IllusionistCheckHealthSystem>(contexts));
  Add(make_shared<bosses::BossActionWatchdog>(
      contexts, GameMatcher::Illusionist(), kEventWait, &illusionist::WaitsForCast,
      [&contexts, &services](GameEntity* e) { illusionist::EndCast(contexts, services, e); }));
}

void RegisterAiBossFeatures(AiFeatureRegistry& registry) {
  // A throwaway instance supplies the name; the factory makes a new feature at each call.
  registry.Register(EnemiesType::AICLOCKBOSS, ClockBossFeature().name(),
                    [] { return make_shared<ClockBossFeature>(); });
  registry.Register(EnemiesType::AIILLUSIONIST, IllusionistFeature().name(),
                    [] { return make_shared<IllusionistFeature>(); });
  registry.Register(EnemiesType::AIFATBOSS, FatBossFeature().name(),
                    [] { return make_shared<FatBossFeature>(); });
}
