/*
 * Drives the enemies' shared cycle: scouting enemies wander between sampled points, turn
 * aggressive once their timer is over and the player is in sight, make a timed shooting run when
 * told to attack, and go back to scouting. The systems do not call one another; each adds or
 * removes components that another one watches, so the order in which they run decides whether a
 * change is seen in the same frame or the next. The per-type systems join through SetAiTypesSystem
 * when the first enemy of a type appears.
 */
#include "ai/core/AiStateSystems.h"

#include <algorithm>

#include "ai/core/AiFeature.h"
#include "ai/core/AiQueries.h"
#include "ai/core/AiStates.h"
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
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Physics.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
// A replaced order with these values is a fresh wander order.
constexpr float kOrderTime = 200;
constexpr float kShootRun = 2;
constexpr float kScoutAfterRun = 3;
constexpr float kWanderMin = 5, kWanderMax = 10;
constexpr float kReplanMin = 0.48f, kReplanMax = 0.72f;
constexpr float kArrival = 0.5f;
// A squared distance: the offset itself is about 0.77.
constexpr float kSteerOffsetSqr = 0.6f;
// Share of the turn per second: a frame of 1/60 s turns a quarter of the remaining way.
constexpr float kTurnRate = 15;

quarnel::ecs::Group<GameEntity>& PlayerGroup(Contexts& contexts) {
  return contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::View()));
}
}  // namespace

SetAiTypesSystem::SetAiTypesSystem(Contexts& contexts, Services& services, SystemTree& aiFeature,
                                   const AiFeatureRegistry& registry)
    : ReactiveSystem(*contexts.game, GameMatcher::AI().Added()),
      _contexts(contexts),
      _services(services),
      _aiFeature(aiFeature),
      _registry(registry) {}

bool SetAiTypesSystem::AddFeature(const std::string& name,
                                  const std::function<std::shared_ptr<AiFeature>()>& make) {
  // Tested before the factory runs, so a second type that shares the feature builds nothing.
  if (_usedFeatures.contains(name)) return false;
  std::shared_ptr<AiFeature> feature = make();
  feature->AddAiFeatures(_contexts, _services);
  _aiFeature.Add(feature);
  // Recorded last: if building the feature throws, the name stays free and a later enemy tries
  // again.
  _usedFeatures.insert(name);
  return true;
}

bool SetAiTypesSystem::Filter(GameEntity* entity) {
  return entity->hasRegisterEnemy();
}

// Works in two passes. The first adds the missing features; the second raises AIActivated again
// for enemies that were active before those systems existed and whose activation they could not
// have seen. With two enemies of one new type in a batch, the first causes the feature to be made,
// yet both are raised again, because the second pass goes by feature name.
void SetAiTypesSystem::Execute(const std::vector<GameEntity*>& entities) {
  _madeNow.clear();
  for (GameEntity* entity : entities) {
    for (const AiFeatureRegistry::Entry& entry : _registry.FeaturesOf(entity->registerEnemy()->type)) {
      if (AddFeature(entry.feature, entry.make)) _madeNow.push_back(entry.feature);
    }
  }
  if (_madeNow.empty()) return;
  for (GameEntity* entity : entities) {
    if (!entity->isAIActivated() || entity->hasDead()) continue;
    const auto& features = _registry.FeaturesOf(entity->registerEnemy()->type);
    const bool newlyServed = std::any_of(features.begin(), features.end(), [this](const auto& entry) {
      return std::find(_madeNow.begin(), _madeNow.end(), entry.feature) != _madeNow.end();
    });
    if (!newlyServed) continue;
    // The flag has to go off first; setting it while it is already on would not count as an
    // addition.
    entity->isAIActivated(false);
    entity->isAIActivated(true);
  }
}

AiScoutSystem::AiScoutSystem(Contexts& contexts, Services& services)
    : _sightMask(ai::SightMask(services.engine->layers())),
      _physics(quarnel::physics::Physics::Of(*services.engine)),
      _group(contexts.game->GetGroup(AllOf(GameMatcher::AiScoutingState(), GameMatcher::AiStateTimer())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(PlayerGroup(contexts)) {}

void AiScoutSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const Vector3 target = player->position()->Value();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    // The timer is counted down by AiStateTimerSystem and goes on below 0, so a blocked enemy
    // repeats the sight test each frame until the view is clear.
    if (!entity->hasPosition() || entity->aiStateTimer()->timer > 0) continue;
    if (!ai::SightBlocked(_physics, entity, target, _sightMask))
      AiStates::ReplaceState(entity, EnemyState::Aggresive, -1);
  }
}

AIAttackSystem::AIAttackSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIAttack(), GameMatcher::AICommon())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()) {}

// Asked again at execution, because the flag may have been cleared since the entity was collected.
bool AIAttackSystem::Filter(GameEntity* entity) {
  return entity->isAIAttack();
}

void AIAttackSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The run starts with 2 s to last and 0 s spent.
  for (GameEntity* entity : entities) entity->ReplaceAIShootAttack(kShootRun, 0);
}

// Excluding AIInspect from the matcher also makes the wandering go on: when a scout's order is
// removed on arrival, the enemy enters the group again and the next point is asked for.
AiFindPlayer::AiFindPlayer(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AiScoutingState())
                                         .NoneOf(GameMatcher::AIAttack(), GameMatcher::AIInspect())
                                         .Added()) {}

bool AiFindPlayer::Filter(GameEntity* entity) {
  return entity->isAiScoutingState() && !entity->isAIAttack() && !entity->hasAIInspect();
}

void AiFindPlayer::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->isAIFindWay(true);
}

AIShootAttackSystem::AIShootAttackSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _wallMask(ai::LayerBit(services.engine->layers(), "Default")),
      _physics(quarnel::physics::Physics::Of(*services.engine)),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AIShootAttack(), GameMatcher::View(), GameMatcher::Character())
              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(PlayerGroup(contexts)) {}

void AIShootAttackSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    entity->isPrepareShoot(true);
    AIShootAttackComponent* run = entity->mutableAIShootAttack();
    run->time += dt;
    const Vector3 d = player->position()->Value() - entity->position()->Value();
    // Only the horizontal part is kept, so a height difference does not tilt the aim.
    entity->ReplaceWatchDirection({d.x, d.z});
    bool wall = false;
    GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
    // Without a weapon or a shoot point no wall is looked for, and the run ends by time alone.
    if (weapon && weapon->hasWeaponShootPoint() && weapon->weaponShootPoint()->shootPoint) {
      wall = ai::RayHits(_physics, weapon->weaponShootPoint()->shootPoint->position(), d.normalized(),
                         d.magnitude(), _wallMask);
    }
    // The limit must be exceeded: with 2 s needed and frames of 0.5 s the run ends at the fifth
    // frame, at 2.5 s. A wall on the "Default" layer between the gun and the player ends it early.
    if (run->time > run->needTime || wall) {
      entity->isAIEndedAttack(true);
      // This must stay the last step, as `run` points into the component being removed.
      entity->RemoveAIShootAttack();
    }
  }
}

AiStateTimerSystem::AiStateTimerSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::AiStateTimer()))) {}

void AiStateTimerSystem::Execute() {
  const float dt = quarnel::Time::deltaTime();
  // Only the value changes, in place, so no entity enters or leaves the group during the loop.
  for (GameEntity* entity : _group.GetEntities()) entity->mutableAiStateTimer()->timer -= dt;
}

AIAnimActivated::AIAnimActivated(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::AIActivated(), GameMatcher::Animation()).NoneOf(GameMatcher::Disable()).Added()),
      _activated(quarnel::Animator::StringToHash("Activated")) {}

// Execute uses the animator without a test, so entities that lack one are dropped here.
bool AIAnimActivated::Filter(GameEntity* entity) {
  return entity->hasAnimation() && entity->animation()->animator;
}

void AIAnimActivated::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->animation()->animator->SetBool(_activated, true);
}

AIFindWaySystem::AIFindWaySystem(Contexts& contexts, Services& services)
    : _services(services), _group(contexts.game->GetGroup(AllOf(GameMatcher::AIFindWay()))) {}

void AIFindWaySystem::Execute() {
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (!entity->hasPosition()) continue;
    Vector3 point;
    // On a failed sample AIFindWay stays set, so the enemy tries again in the next frame.
    if (!_services.navigation->SetRandomPosition(entity->position()->Value(), kWanderMin, kWanderMax, point))
      continue;
    // The check time of 0 makes AIMovementSystem plan a path the first time it handles the order,
    // which replaces the zero direction before that could be taken for an arrival.
    entity->ReplaceAIInspect(point, kOrderTime, 0, Vector3::zero());
    entity->isAIFindWay(false);
  }
}

AiAttackEndedSystem::AiAttackEndedSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIEndedAttack(), GameMatcher::AICommon())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()),
      _ended(contexts.game->GetGroup(AllOf(GameMatcher::AIEndedAttack()))) {}

bool AiAttackEndedSystem::Filter(GameEntity* entity) {
  return entity->isAIEndedAttack();
}

void AiAttackEndedSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // AIAttack must be gone for wandering to resume: both AiFindPlayer and AIMovementSystem leave
    // out enemies that carry it.
    entity->isAIAttack(false);
    AiStates::ReplaceState(entity, EnemyState::Scout, kScoutAfterRun);
  }
}

// Clears the flag on every entity that has it, including those without AICommon, which Execute
// does not handle. Waiting for cleanup lets other systems react to the flag during the frame, and
// the next run can raise it afresh.
void AiAttackEndedSystem::Cleanup() {
  for (GameEntity* entity : _ended.GetEntities(_buffer)) entity->isAIEndedAttack(false);
}

AiObsSystem::AiObsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AIInspect().AddedOrRemoved()) {}

bool AiObsSystem::Filter(GameEntity* entity) {
  return entity->hasNavMeshObstacle();
}

void AiObsSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    quarnel::navigation::NavMeshObstacle* obstacle = entity->navMeshObstacle()->navObs;
    quarnel::navigation::NavMeshAgent* agent =
        entity->hasNavMeshAgent() ? entity->navMeshAgent()->agent : nullptr;
    if (entity->hasAIInspect()) {
      // In both branches the part going off is switched before the other comes on, so that the
      // agent does not have to steer around its own enemy's obstacle.
      if (obstacle) obstacle->SetEnabled(false);
      if (agent) agent->SetEnabled(true);
    } else {
      if (agent) agent->SetEnabled(false);
      if (obstacle) obstacle->SetEnabled(true);
    }
  }
}

AIMovementSystem::AIMovementSystem(Contexts& contexts, Services& services)
    : _services(services),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AI(), GameMatcher::AIInspect(), GameMatcher::NavMeshAgent(), GameMatcher::View())
              .NoneOf(GameMatcher::AIAttack(), GameMatcher::Dead(), GameMatcher::Disable()))) {
  // One path object serves all enemies; room for 32 corners spares most re-plans an allocation.
  _path.corners.reserve(32);
}

void AIMovementSystem::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    quarnel::navigation::NavMeshAgent* agent = entity->navMeshAgent()->agent;
    if (!agent || !entity->hasPosition()) continue;
    AIInspect* order = entity->mutableAIInspect();
    order->time -= dt;
    order->checkTime -= dt;
    const Vector3 f = entity->view()->view->Forward();
    float m = agent->remainingDistance();
    if (order->checkTime <= 0) {
      Vector3 p;
      // Without a mesh point the order stays and its check time remains at or below 0, so the
      // sampling is repeated in the next frame.
      if (!_services.navigation->SamplePosition(order->position, p)) {
        quarnel::Log::Message("There is no eligable positions to sample");
        continue;
      }
      // The order keeps the point on the mesh, so later samples start from there.
      if (p != order->position) order->position = p;
      // Stands in as the direction when the new path has fewer than two corners.
      order->direction = agent->desiredVelocity();
      _path.Clear();
      _services.navigation->CalculatePath(agent->nextPosition(), p, _path);
      agent->SetPath(_path);
      if (_path.corners.size() >= 2) {
        m = (_path.corners.back() - _path.corners.front()).sqrMagnitude();
        order->direction = (_path.corners[1] - _path.corners[0]).normalized();
      }
      // The random interval spreads the path searches of enemies that set out together over
      // different frames.
      order->checkTime = quarnel::Random::global().Range(kReplanMin, kReplanMax);
    }
    // m is the remaining path length, or after a re-plan the squared first-to-last corner distance: both
    // are held against 0.5, as the walking rule has it.
    if (m < kArrival || order->direction.sqrMagnitude() == 0) {
      // `order` is dead from here on, hence the continue below. The removal also makes AiObsSystem
      // swap the agent for the obstacle.
      entity->RemoveAIInspect();
      entity->ReplaceMovementCharacter({0, 0});
      agent->ResetPath();
      continue;
    }
    Vector3 s = order->direction;
    // The agent moves ahead on its own simulated position. Once it is too far from the character,
    // the character steers straight at it instead of along the path.
    const Vector3 e = agent->nextPosition() - entity->position()->Value();
    if (e.sqrMagnitude() > kSteerOffsetSqr) s = e;
    s = s.normalized();
    entity->mutableNavMeshAgent()->cachedPath = s;
    const quarnel::Vector2 w =
        entity->hasWatchDirection() ? entity->watchDirection()->dir : quarnel::Vector2{};
    // The cap matters for frames longer than 1/15 s: at 0.1 s the factor would be 1.5 and turn
    // past the target.
    const Quaternion r = Quaternion::Slerp(Quaternion::LookRotation({w.x, 0, w.y}),
                                           Quaternion::LookRotation(s), std::min(kTurnRate * dt, 1.0f));
    const Vector3 n = (r * Vector3::forward()).normalized();
    if (entity->hasMovementCharacter() && entity->hasWatchDirection()) {
      // The character walks where its view faces now, while the watch direction takes the newly
      // turned heading; it therefore follows a curve into a corner instead of sliding sideways.
      entity->mutableMovementCharacter()->dir = {f.x, f.z};
      entity->mutableWatchDirection()->dir = {n.x, n.z};
    } else {
      // Reached when either component is missing; Replace adds what is not there yet.
      entity->ReplaceMovementCharacter({f.x, f.z});
      entity->ReplaceWatchDirection({n.x, n.z});
    }
  }
}

AiActivatedSystem::AiActivatedSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated()).NoneOf(GameMatcher::Dead()).Added()) {}

bool AiActivatedSystem::Filter(GameEntity* entity) {
  return entity->isAIActivated();
}

void AiActivatedSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Lifting Disable lets the enemy into the groups that exclude it. AIAnimActivated, which runs
  // earlier in the feature, therefore reacts to such an enemy in the next frame.
  for (GameEntity* entity : entities) entity->isDisable(false);
}

DisabledEnemyClearSystem::DisabledEnemyClearSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AI(), GameMatcher::Disable()).Added()) {}

bool DisabledEnemyClearSystem::Filter(GameEntity* /*entity*/) {
  return true;
}

void DisabledEnemyClearSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The movement and shooting systems merely skip disabled enemies, so without this an enemy
    // enabled again would carry on with its old order or a half-spent run. Each component is
    // tested first, since an enemy may have neither.
    if (entity->hasAIInspect()) entity->RemoveAIInspect();
    if (entity->hasAIShootAttack()) entity->RemoveAIShootAttack();
  }
}
