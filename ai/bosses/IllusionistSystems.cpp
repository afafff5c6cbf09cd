/*
 * Runs a three-stage boss fight in which a state is a component on the boss: Start adds it,
 * systems carry it through, and Finish notes in Illusionist which state has just ended.
 * Illusionist is among the components the choosing system collects on, so the end of one state
 * leads to the choice of the next. In stage 1 the boss picks between inspecting, a shock wave and
 * circle fire; below 75% health it enters stage 2, hiding behind three copies; once they are dead
 * it returns in stage 3, where it can also call helpers. Copies and helpers are Illusionist
 * entities too and run through the same systems, told apart by main being false.
 */
#include "ai/bosses/IllusionistSystems.h"

#include <array>
#include <memory>

#include "ai/bosses/BossActions.h"
#include "ai/bosses/SCRBossConfig.h"
#include "ai/config/SCRDropRate.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
constexpr float kChoiceDelay = 1;
// Seconds the inspect state lasts in all. It spans several hops, as one walking order is given at
// most 5 of them.
constexpr float kInspectTime = 10;
constexpr float kHopRadius = 10;
constexpr float kShootRun = 4;
// Used both for how far from the player the boss walks before casting and for the blast's reach,
// so a boss that gets to its point has the player's position at the time of the order within
// range. Changing it alters both.
constexpr float kShockRadius = 5;
constexpr float kShockDamage = 30;
constexpr float kCircleTime = 10;
constexpr float kCircleShot = 0.15f;
// A share of maximum health, compared with value / maxValue.
constexpr float kStageTwo = 0.75f;
constexpr int kCopies = 3;
constexpr int kHelpers = 2;
// Helpers are called while fewer than this many illusionists live, the boss included. Alone (1) it
// calls two and makes 3, which blocks the next call; with one helper left (2) it may call again
// and reach 4.
constexpr int kCrowd = 3;
// A share of the caster's maximum health, not of what it has left: a boss with a maximum of 1000
// makes copies of 200, however hurt it is.
constexpr float kCopyHealth = 0.2f;
constexpr float kCopyDamage = 0.3f;
constexpr float kSpawnRadius = 10;
// The walking orders count down from here, so that an order never reached ends (the boss watchdog).
constexpr float kOrderTime = 5;
// Both the animator trigger and the event that comes back from the animation. The shock wave, the
// copies and the helpers share it, so a filter that tests the event must also ask which cast is
// under way.
constexpr const char* kUseSkill = "UseSkill";
constexpr const char* kShockWaveAsset = "Test/ShockWave";
constexpr const char* kSmoke = "Test/Smokok";
constexpr const char* kShockWaveTell = "Effects/BossTells/IllusionistShockWave";
constexpr const char* kCircleTell = "Effects/BossTells/IllusionistCircle";
constexpr const char* kSummonTell = "Effects/BossTells/IllusionistSummon";

// Null while the entity has no animation yet, so callers test the result.
quarnel::Animator* AnimatorOf(GameEntity* e) {
  return e->hasAnimation() ? e->animation()->animator : nullptr;
}

void Trigger(GameEntity* e, const char* name) {
  if (quarnel::Animator* animator = AnimatorOf(e)) animator->SetTrigger(name);
}

// Replaces the whole component to record the last state, carrying main over; losing that flag
// would cut the boss off from the health check and from the death that ends its copies. The entity
// must still have Illusionist.
void Finish(GameEntity* e, illusionist::State state) {
  e->ReplaceIllusionist(state, e->illusionist()->main);
}

bool EventIs(GameEntity* e, const char* name) {
  return e->hasAnimCatcher() && e->animCatcher()->catchedEvent == name;
}

// Covers the four states that Start can begin. IllusionistMultiple, the stage 2 cast, is not among
// them.
bool InAState(GameEntity* e) {
  return e->hasIllusionistInspect() || e->isIllusionistShockWave() || e->hasIllusionistCircleMovement() ||
         e->hasIllusionistSpawnHelp();
}

// The timed states are set with Replace, so a repeated start resets their clocks. Any value other
// than the three named ones lands in the default and calls helpers.
void Start(GameEntity* e, int state) {
  switch (state) {
    case illusionist::Inspect:
      e->ReplaceIllusionistInspect(kInspectTime);
      break;
    case illusionist::ShockWave:
      e->isIllusionistShockWave(true);
      break;
    case illusionist::Circle:
      e->ReplaceIllusionistCircleMovement(kCircleTime, 0);
      break;
    default:
      e->ReplaceIllusionistSpawnHelp(kHelpers);
      break;
  }
}

// Gives null when there is no player with a position; the caller has to cope with that.
GameEntity* SinglePlayer(Contexts& contexts) {
  return contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::Position())).GetSingleEntity();
}

// Spreads a random point of the unit circle over the ground plane and keeps the height: center (3,
// 1, 4), radius 10 and r (0.5, -0.2) give (8, 1, 2). The point is not checked against the
// navigation mesh here.
Vector3 OnDisc(Vector3 center, float radius) {
  const quarnel::Vector2 r = quarnel::Random::global().InsideUnitCircle();
  return {center.x + radius * r.x, center.y, center.z + radius * r.y};
}
}  // namespace

namespace illusionist {

// Counts the boss, its copies and its helpers alike, hidden ones included, since Disable is not
// excluded.
int LiveIllusionists(Contexts& contexts) {
  return static_cast<int>(
      contexts.game->GetGroup(AllOf(GameMatcher::Illusionist()).NoneOf(GameMatcher::Dead())).count());
}

// Places up to count weaker illusionists and returns how many were made. With hide they are the
// stage 2 copies, tied to a caster who disappears until they die; without it they are helpers and
// the caster stays in the fight. The caster must have health, as the copies' health comes from it.
int SetIllusions(Contexts& contexts, Services& services, GameEntity* caster, int count, bool hide) {
  GameEntity* room =
      contexts.game->GetGroup(AllOf(GameMatcher::BossArena(), GameMatcher::Arena())).GetSingleEntity();
  // The centre is the arena's spawn point, else the place where the caster was loaded, else where
  // it stands now, so with a room the copies gather round the room's point and not round the boss.
  const Vector3 spawn = room                     ? room->bossArena()->spawnPoint
                        : caster->hasLoadAsset() ? caster->loadAsset()->position
                                                 : Helpers::Position(caster);
  // Read once before the loop, so all copies of one cast get the same damage; a caster without a
  // weapon gives them 0.
  GameEntity* weapon = Helpers::GetChoosenWeapon(caster, contexts);
  const float damage = weapon && weapon->hasWeapon() ? weapon->weapon()->Damage() : 0;
  const float health = caster->health()->maxValue * kCopyHealth;
  // May be null: each value taken from it below has a fallback, and the blueprint list falls back
  // to an empty list, not to a null pointer.
  const RegisterEnemyComponent* enemy = caster->hasRegisterEnemy() ? caster->registerEnemy() : nullptr;
  const std::string& model = services.content->Get<SCRBossConfig>().character;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    Vector3 p;
    // A failed search skips this copy and is not retried, so fewer than count may appear.
    if (!services.navigation->SetRandomPosition(spawn, 0, kSpawnRadius, p)) {
      quarnel::Log::Warning("illusionist: no mesh point near the boss room's spawn point; a copy is skipped");
      continue;
    }
    GameEntity* c = contexts.game->CreateEntity();
    c->AddHealth(health, health);
    c->AddDamageObj(damage);
    // A separate drop table for the copy, with its common rarity set to 0, in place of the
    // caster's own.
    auto noDrops = std::make_shared<SCRDropRate>();
    noDrops->commonRarity = 0;
    c->AddRegisterEnemy(enemy ? enemy->enemyWeapon : nullptr, kCopyDamage, "",
                        enemy ? enemy->blueprints : std::make_shared<std::vector<std::string>>(),
                        enemy ? enemy->rewardExp : 0, enemy ? enemy->speedChar : 1, noDrops);
    c->AddId(services.id->GetNextId());
    c->AddLoadAsset(model, p, Quaternion::identity(), nullptr);
    // None makes the activated system begin Inspect without the one-second wait. False keeps the
    // copy out of the health check, so it stays in stage 1, and keeps its death from killing the
    // others.
    c->AddIllusionist(None, false);
    c->AddCurrentStage(1);
    c->AddAI(1, {0, 0}, 0);
    c->isAIActivated(true);
    c->isAnimShoot(true);
    // The link by which the last copy's death finds the hidden boss. Helpers do not get it, so
    // their deaths leave the boss's stage alone.
    if (hide) c->AddIllusionistPartial(caster, 0);
    contexts.game->CreateEntity()->AddLoadAsset(kSmoke, p, Quaternion::identity(), nullptr);
    ++made;
  }
  if (hide && made == 0) {
    // Hiding with no copy to beat would end the fight: go on to the last stage at once.
    caster->ReplaceCurrentStage(3);
    return 0;
  }
  // Sets the flag for the copies and clears it for helpers. Disable takes the boss out of the
  // choosing, hopping and circle groups while it is hidden.
  caster->isDisable(hide);
  if (hide)
    contexts.game->CreateEntity()->AddLoadAsset(kSmoke, Helpers::Position(caster), Quaternion::identity(),
                                                nullptr);
  return made;
}

// True in the states that end on the "UseSkill" event. The shock wave counts once its walk is
// over, because before that AIInspect is still present and no cast has been triggered.
bool WaitsForCast(GameEntity* e) {
  return (e->isIllusionistShockWave() && !e->hasAIInspect()) || e->hasIllusionistMultiple() ||
         e->hasIllusionistSpawnHelp();
}

// Brings a cast to its end without the animation event, so the fight can go on. Copies and helpers
// are still made, but a shock wave ends with no blast. One cast is ended per call, the stage 2
// copies first.
void EndCast(Contexts& contexts, Services& services, GameEntity* e) {
  if (e->hasIllusionistMultiple()) {
    SetIllusions(contexts, services, e, e->illusionistMultiple()->countIllusions, true);
    e->RemoveIllusionistMultiple();
  } else if (e->hasIllusionistSpawnHelp()) {
    // Here Helpers is the state value; in Helpers::Position the name before the :: is looked up
    // among types and namespaces, so the two do not clash.
    Finish(e, Helpers);
    SetIllusions(contexts, services, e, e->illusionistSpawnHelp()->count, false);
    e->RemoveIllusionistSpawnHelp();
  } else if (e->isIllusionistShockWave()) {
    e->isIllusionistShockWave(false);
    Finish(e, ShockWave);
  }
  // An inspect clock left over from before the cast would still make InAState true and hold back
  // the next choice.
  if (e->hasIllusionistInspect()) e->RemoveIllusionistInspect();
}

}  // namespace illusionist

IllusionistActivatedSystem::IllusionistActivatedSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated(), GameMatcher::Illusionist(),
                                           GameMatcher::CurrentStage())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()),
      _contexts(contexts),
      _services(services) {}

// Stage 2 is left out: there the boss makes no choice and waits for its copies to die.
bool IllusionistActivatedSystem::Filter(GameEntity* entity) {
  if (!entity->hasIllusionist() || !entity->hasCurrentStage() || !entity->isAIActivated()) return false;
  const int stage = entity->currentStage()->stage;
  return stage == 1 || stage == 3;
}

void IllusionistActivatedSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // A shooting run left from the inspect state would otherwise go on into the next state, and
    // would keep the entity out of the hopping group.
    if (entity->hasAIShootAttack()) entity->RemoveAIShootAttack();
    // Nothing has ended yet, so the fight opens with Inspect at once. The boss can also come here
    // in stage 3, if its first Inspect was cut short by the health check and so was not recorded.
    if (entity->illusionist()->lastState == illusionist::None) {
      if (!InAState(entity)) Start(entity, illusionist::Inspect);
      continue;
    }
    // A local reference lets the delayed function capture the contexts themselves and not this
    // system.
    Contexts& contexts = _contexts;
    bosses::AfterGameTime(
        contexts, bosses::BossId(entity, _services), kChoiceDelay, [&contexts](GameEntity* e) {
          // A state still running (begun while hidden) is not begun twice.
          if (InAState(e) || !e->hasCurrentStage()) return;
          // Stage and last state are read after the delay, not before it, since both may change
          // during that second.
          const int last = e->illusionist()->lastState;
          // Helpers come ahead of the random choice, but not twice in a row and not while the
          // crowd is large enough.
          if (e->currentStage()->stage == 3 && last != illusionist::Helpers &&
              illusionist::LiveIllusionists(contexts) < kCrowd) {
            Start(e, illusionist::Helpers);
            return;
          }
          std::array<int, 3> states{illusionist::Inspect, illusionist::ShockWave, illusionist::Circle};
          int n = 3;
          // Drops the last state so that it is not repeated, by using its value as an index; this
          // needs Inspect, ShockWave and Circle to be 0, 1 and 2. After Inspect (0) the list
          // starts ShockWave, Circle; after Circle (2) nothing moves and the shorter n hides it.
          // After Helpers all three remain.
          if (last >= 0 && last < 3) {
            for (int i = last; i < 2; ++i) states[i] = states[i + 1];
            n = 2;
          }
          // The index must stay below n: the slot at n holds a leftover duplicate, or lies past
          // the array when n is 3.
          Start(e, states[quarnel::Random::global().Range(0, n)]);
        });
  }
}

IllusionistAfterInspectSystem::IllusionistAfterInspectSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AIInspect().Removed()) {}

// The shock wave's walk also ends by removing AIInspect; asking for IllusionistInspect keeps that
// case for IllusionistShockwaveUse.
bool IllusionistAfterInspectSystem::Filter(GameEntity* entity) {
  return entity->hasIllusionist() && entity->hasIllusionistInspect() && !entity->hasAIInspect() &&
         !entity->isDisable();
}

void IllusionistAfterInspectSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities)
    if (!entity->hasAIShootAttack()) entity->AddAIShootAttack(kShootRun, 0);
}

// Hopping entities have neither a walk nor a shooting run under way, so leaving both is what earns
// the next hop. The inspecting group is wider, so the clock runs on during walks and runs.
IllusionistInspectSystem::IllusionistInspectSystem(Contexts& contexts)
    : _hopping(contexts.game->GetGroup(AllOf(GameMatcher::Illusionist(), GameMatcher::IllusionistInspect())
                                           .NoneOf(GameMatcher::AIInspect(), GameMatcher::AIShootAttack(),
                                                   GameMatcher::Dead(), GameMatcher::Disable()))),
      _inspecting(contexts.game->GetGroup(
          AllOf(GameMatcher::IllusionistInspect()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::Position()))) {}

// Starts a hop to a random point within 10 units of the player. The end of the walk brings the
// shooting run, and the end of that brings the entity back here, until the clock in Cleanup runs
// out. With no player there are no new hops, but the clock still runs.
void IllusionistInspectSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player) return;
  const Vector3 p = player->position()->Value();
  for (GameEntity* entity : _hopping.GetEntities(_buffer))
    entity->ReplaceAIInspect(OnDisc(p, kHopRadius), kOrderTime, 0, Vector3::zero());
}

void IllusionistInspectSystem::Cleanup() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _inspecting.GetEntities(_buffer)) {
    // Counted down in place, without replacing the component each frame.
    entity->mutableIllusionistInspect()->time -= dt;
    // This group does not ask for Illusionist, which Finish reads, so it is tested first.
    if (entity->illusionistInspect()->time > 0 || !entity->hasIllusionist()) continue;
    entity->RemoveIllusionistInspect();
    Finish(entity, illusionist::Inspect);
  }
}

IllusionistDead::IllusionistDead(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Illusionist(), GameMatcher::Dead()).Added()),
      _contexts(contexts) {}

// Lets through the main boss alone; a copy's death must not end the fight.
bool IllusionistDead::Filter(GameEntity* entity) {
  return entity->hasIllusionist() && entity->illusionist()->main && entity->hasDead();
}

// The boss already has Dead and so is outside this group, as are copies that died earlier; AddDead
// therefore meets nobody who has it. The copies' deaths in turn do not bring the boss back,
// because IllusionistPartialDeadSystem skips a dead boss.
void IllusionistDead::Execute(const std::vector<GameEntity*>& entities) {
  if (entities.empty()) return;
  for (GameEntity* other :
       _contexts.game->GetGroup(AllOf(GameMatcher::Illusionist()).NoneOf(GameMatcher::Dead())).GetEntities())
    other->AddDead(0);
}

// Has to run before IllusionistSpawnIllusions on the same event: that system removes
// IllusionistSpawnHelp, which this filter needs, and does not record the state itself.
IllusionistAfterHelpersSystem::IllusionistAfterHelpersSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AnimCatcher().Added()) {}

bool IllusionistAfterHelpersSystem::Filter(GameEntity* entity) {
  return EventIs(entity, kUseSkill) && entity->hasIllusionistSpawnHelp() && entity->hasIllusionist();
}

void IllusionistAfterHelpersSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) Finish(entity, illusionist::Helpers);
}

IllusionistShockwaveMove::IllusionistShockwaveMove(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::Illusionist(), GameMatcher::IllusionistShockWave()).Added()),
      _contexts(contexts) {}

bool IllusionistShockwaveMove::Filter(GameEntity* entity) {
  return entity->isIllusionistShockWave();
}

// Sends the boss to a point near where the player is now; the player's later movement does not
// change it. With no player the target is its own position, so the cast can still follow. The tell
// shows at the start of the walk, ahead of the cast.
void IllusionistShockwaveMove::Execute(const std::vector<GameEntity*>& entities) {
  GameEntity* player = SinglePlayer(_contexts);
  for (GameEntity* entity : entities) {
    const Vector3 target =
        player ? OnDisc(player->position()->Value(), kShockRadius) : Helpers::Position(entity);
    entity->ReplaceAIInspect(target, kOrderTime, 0, Vector3::zero());
    bosses::ShowTell(_contexts, entity, kShockWaveTell);
  }
}

// The walk is over, whether the point was reached or the order ran out, and the cast animation
// begins. The blast itself waits for the event.
IllusionistShockwaveUse::IllusionistShockwaveUse(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AIInspect().Removed()) {}

bool IllusionistShockwaveUse::Filter(GameEntity* entity) {
  return entity->isIllusionistShockWave() && !entity->hasAIInspect();
}

void IllusionistShockwaveUse::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) Trigger(entity, kUseSkill);
}

IllusionistShockwaveBoom::IllusionistShockwaveBoom(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::AnimCatcher().Added()),
      _contexts(contexts),
      _services(services) {}

bool IllusionistShockwaveBoom::Filter(GameEntity* entity) {
  return entity->isIllusionistShockWave() && EventIs(entity, kUseSkill) && entity->hasIllusionist();
}

// The blast is an entity of its own at the caster's position, with the same radius for its damage
// area and its collider.
void IllusionistShockwaveBoom::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    const Vector3 at = Helpers::Position(entity);
    // -1 stands for no view, and then the mask is ~0, all layers. Otherwise the caster's own layer
    // is cut out: layer 3 gives ~8, which leaves every bit but the fourth.
    const int layer = entity->hasView() && entity->view()->view ? entity->view()->view->Layer() : -1;
    GameEntity* blast = _contexts.game->CreateEntity();
    blast->AddDamageArea(kShockDamage, kShockRadius);
    blast->AddId(_services.id->GetNextId());
    blast->AddCollider(kShockRadius, layer < 0 ? ~0 : ~(1 << layer));
    // With a pool the object exists at once and is bound to the blast here; without one the blast
    // carries a load request.
    if (_services.pool) {
      quarnel::SceneObject& object = _services.pool->GetObject(kShockWaveAsset, at, Quaternion::identity());
      object.SetActive(true);
      _services.view->RegisterView(blast, object);
    } else {
      blast->AddLoadAsset(kShockWaveAsset, at, Quaternion::identity(), nullptr);
    }
    // Cleared before Finish, so the state is no longer running when its end is recorded.
    entity->isIllusionistShockWave(false);
    Finish(entity, illusionist::ShockWave);
  }
}

IllusionistSpawnIllusions::IllusionistSpawnIllusions(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::AnimCatcher().Added()),
      _contexts(contexts),
      _services(services) {}

// Health is required because SetIllusions takes the copies' health from it.
bool IllusionistSpawnIllusions::Filter(GameEntity* entity) {
  return EventIs(entity, kUseSkill) && entity->hasHealth() &&
         (entity->hasIllusionistSpawnHelp() || entity->hasIllusionistMultiple());
}

void IllusionistSpawnIllusions::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (entity->hasIllusionistMultiple()) {
      // The count is read from the component, so the component is removed after the call. In this
      // branch the boss is hidden, or goes straight to stage 3 if no copy could be placed.
      illusionist::SetIllusions(_contexts, _services, entity, entity->illusionistMultiple()->countIllusions,
                                true);
      entity->RemoveIllusionistMultiple();
    } else {
      illusionist::SetIllusions(_contexts, _services, entity, entity->illusionistSpawnHelp()->count, false);
      entity->RemoveIllusionistSpawnHelp();
    }
    if (entity->hasIllusionistInspect()) entity->RemoveIllusionistInspect();
  }
}

IllusionistCircleMovementBegin::IllusionistCircleMovementBegin(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::IllusionistCircleMovement().Added()), _contexts(contexts) {}

bool IllusionistCircleMovementBegin::Filter(GameEntity* entity) {
  return entity->hasIllusionistCircleMovement();
}

// Turns on the looping fire animation; IllusionistCircleMovementShoot turns it off when the time
// is up.
void IllusionistCircleMovementBegin::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = AnimatorOf(entity)) animator->SetBool("CircleFire", true);
    bosses::ShowTell(_contexts, entity, kCircleTell);
  }
}

IllusionistCircleMovementShoot::IllusionistCircleMovementShoot(Contexts& contexts)
    : _group(
          contexts.game->GetGroup(AllOf(GameMatcher::Illusionist(), GameMatcher::IllusionistCircleMovement())
                                      .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

void IllusionistCircleMovementShoot::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    // Changed in place: IllusionistCircleMovementBegin collects on this component being added, and
    // the clock should not start it anew. The pointer must not be used once the component is
    // removed below.
    IllusionistCircleMovementComponent* circle = entity->mutableIllusionistCircleMovement();
    circle->currentTime += dt;
    circle->time -= dt;
    // At most one shot a frame, and the remainder is dropped, so the gap rounds up to whole
    // frames: with frames of 0.1 s the count passes 0.15 at 0.2, which gives a shot every 0.2 s.
    if (circle->currentTime > kCircleShot) {
      circle->currentTime = 0;
      entity->isCharacterShoot(true);
    }
    if (circle->time > 0) continue;
    entity->RemoveIllusionistCircleMovement();
    if (quarnel::Animator* animator = AnimatorOf(entity)) animator->SetBool("CircleFire", false);
    Finish(entity, illusionist::Circle);
  }
}

IllusionistSecondStageSystem::IllusionistSecondStageSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Illusionist(), GameMatcher::CurrentStage(),
                                           GameMatcher::AIActivated())
                                         .Added()) {}

// The hidden boss is still in stage 2 with its IllusionistMultiple already removed, so without the
// Disable test a new event could begin a second set of copies. The test for the component itself
// keeps Add from meeting an existing one.
bool IllusionistSecondStageSystem::Filter(GameEntity* entity) {
  return entity->hasCurrentStage() && entity->currentStage()->stage == 2 &&
         !entity->hasIllusionistMultiple() && !entity->isDisable() && !entity->hasDead();
}

void IllusionistSecondStageSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->AddIllusionistMultiple(kCopies);
}

// Asks for Animation as well, so a boss that gets its animation late still has its cast triggered
// then.
IllusionistMultipleSystem::IllusionistMultipleSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::IllusionistMultiple(), GameMatcher::Animation()).Added()),
      _contexts(contexts) {}

bool IllusionistMultipleSystem::Filter(GameEntity* entity) {
  return entity->hasIllusionistMultiple();
}

void IllusionistMultipleSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    Trigger(entity, kUseSkill);
    bosses::ShowTell(_contexts, entity, kSummonTell);
  }
}

IllusionistPartialDeadSystem::IllusionistPartialDeadSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::IllusionistPartial(), GameMatcher::Dead()).Added()),
      _contexts(contexts) {}

bool IllusionistPartialDeadSystem::Filter(GameEntity* entity) {
  return entity->hasIllusionistPartial() && entity->hasDead();
}

void IllusionistPartialDeadSystem::Execute(const std::vector<GameEntity*>& entities) {
  // A copy's share of damage is zero: its death costs the boss nothing, so no request is made.
  const auto& alive =
      _contexts.game->GetGroup(AllOf(GameMatcher::IllusionistPartial()).NoneOf(GameMatcher::Dead()));
  // Waits for the last copy: of three, the first two deaths still find others alive and change
  // nothing.
  if (alive.count() > 0) return;
  for (GameEntity* copy : entities) {
    GameEntity* boss = copy->illusionistPartial()->mainIllusion.get();
    // If several copies die in one batch they name the same boss; the first moves it to stage 3
    // and the rest stop here. A boss that is gone or dead is left as it is.
    if (!boss || boss->hasDead() || !boss->hasCurrentStage() || boss->currentStage()->stage != 2) continue;
    // Shown again and moved on together, so that the stage 2 filter does not meet a visible boss
    // still in stage 2.
    boss->isDisable(false);
    boss->ReplaceCurrentStage(3);
  }
}

IllusionistSpawnHelpersSystem::IllusionistSpawnHelpersSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::IllusionistSpawnHelp().Added()), _contexts(contexts) {}

bool IllusionistSpawnHelpersSystem::Filter(GameEntity* entity) {
  return entity->hasIllusionistSpawnHelp();
}

// Starts the cast; the helpers appear when its event arrives.
void IllusionistSpawnHelpersSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    Trigger(entity, kUseSkill);
    bosses::ShowTell(_contexts, entity, kSummonTell);
  }
}

IllusionistCheckHealthSystem::IllusionistCheckHealthSystem(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::Health(), GameMatcher::Illusionist(), GameMatcher::CurrentStage()).Added()) {}

// Stage 1 alone passes, so the change to stage 2 happens once, and a positive maximum keeps the
// division below defined.
bool IllusionistCheckHealthSystem::Filter(GameEntity* entity) {
  return entity->hasIllusionist() && entity->illusionist()->main && entity->hasCurrentStage() &&
         entity->currentStage()->stage == 1 && entity->hasHealth() && entity->health()->maxValue > 0;
}

void IllusionistCheckHealthSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // Exactly 75% is not enough: with a maximum of 400, 300 stays in stage 1 and 299 moves on.
    if (entity->health()->value / entity->health()->maxValue >= kStageTwo) continue;
    if (entity->hasAIShootAttack()) entity->RemoveAIShootAttack();
    // Cuts Inspect short without Finish, so the last state stays as it was. A shock wave or circle
    // already under way is not ended here.
    if (entity->hasIllusionistInspect()) entity->RemoveIllusionistInspect();
    entity->ReplaceCurrentStage(2);
  }
}
