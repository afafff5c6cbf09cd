/*
 * Takes the sniper through scout, aim and shot. Turning aggressive makes a line entity and starts
 * the aim time, both kept in the AISniper component; AISniperAggroSystem then redraws the line and
 * counts down each frame until it sets AIAttack. That flag triggers two reactions: one destroys
 * the line, the other prepares the shot and renews the activation, which leads back to scouting.
 * While scouting, a sniper without a walk order asks for a new way.
 */
#include "ai/types/SniperSystems.h"

#include <string>

#include "ai/core/AiQueries.h"
#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
constexpr float kScout = 2;
constexpr float kAim = 1.5f;
constexpr float kLineRay = 100;
constexpr float kLineMiss = 20;
const std::string kLine = "Effects/LineWarning";  // a string once, not at every aim
}  // namespace

AISniperPrefillLines::AISniperPrefillLines(Contexts& contexts)
    : _contexts(contexts), _snipers(contexts.game->GetGroup(GameMatcher::AISniper())) {}

void AISniperPrefillLines::Execute() {
  // Each sniper aims with one line at a time, and its line is gone before it aims again.
  const int snipers = _snipers.count();
  // _prefilled is the highest count so far and never falls, so snipers that die and are replaced
  // up to that number ask for nothing new. Going from 3 to 5 asks with 5, the full count, not the
  // difference.
  if (snipers <= _prefilled) return;
  _prefilled = snipers;
  _contexts.game->CreateEntity()->AddPoolObj(kLine, snipers);
}

AISniperActivateState::AISniperActivateState(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated(), GameMatcher::AISniper()).Added()) {}

bool AISniperActivateState::Filter(GameEntity* entity) {
  return entity->isAIActivated();
}

void AISniperActivateState::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) AiStates::ReplaceState(entity, EnemyState::Scout, kScout);
}

AISniperStartAggroState::AISniperStartAggroState(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AiAggresiveState(), GameMatcher::AISniper()).Added()),
      _contexts(contexts),
      _services(services) {}

bool AISniperStartAggroState::Filter(GameEntity* entity) {
  return entity->isAiAggresiveState() && entity->hasAISniper();
}

void AISniperStartAggroState::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The last aim left this at or below zero, which AISniperAggroSystem takes as time to attack,
    // so this reaction has to run before that system handles the newly aggressive sniper.
    entity->mutableAISniper()->timeAttack = kAim;
    GameEntity* line = _contexts.game->CreateEntity();
    const int id =
        _services.view->AddLoadView(line, kLine, Vector3::zero(), quarnel::Quaternion::identity(), nullptr);
    if (entity->hasAIInspect()) entity->RemoveAIInspect();
    entity->ReplaceMovementCharacter({0, 0});
    entity->mutableAISniper()->lineEntity = id;
  }
}

AISniperAggroSystem::AISniperAggroSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _enemyBit(ai::LayerBit(services.engine->layers(), "Enemy")),
      _physics(quarnel::physics::Physics::Of(*services.engine)),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AI(), GameMatcher::AiAggresiveState(), GameMatcher::AISniper())
              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player()))) {}

void AISniperAggroSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (!entity->hasPosition()) continue;
    const Vector3 d = player->position()->Value() - entity->position()->Value();
    GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
    GameEntity* line = ContextsExtensions::GetEntityWithId(_contexts.game, entity->aISniper()->lineEntity);
    // Only the drawing hangs on these checks: without a weapon or line the aim time still runs
    // down and the attack still comes.
    if (weapon && weapon->hasWeaponShootPoint() && weapon->weaponShootPoint()->shootPoint &&
        weapon->weaponShootPoint()->look && line && line->hasLineRenderer() &&
        line->lineRenderer()->renderer) {
      const Vector3 from = weapon->weaponShootPoint()->shootPoint->position();
      const Vector3 aim = weapon->weaponShootPoint()->look->forward();
      // Starts from every layer but the enemy one, then takes out the layers the weapon ignores,
      // so the line ends on neither.
      int mask = ~_enemyBit;
      if (weapon->hasIgnoreLayers()) mask &= ~weapon->ignoreLayers()->layermask;
      quarnel::render::LineRenderer* renderer = line->lineRenderer()->renderer;
      renderer->SetPosition(0, from);
      quarnel::physics::RaycastHit hit;
      // A wall 35 units away ends the line at the wall; with nothing within 100 units it is drawn
      // 20 units long.
      renderer->SetPosition(
          1, ai::RayHits(_physics, from, aim, kLineRay, mask, &hit) ? hit.point : from + aim * kLineMiss);
    }
    AISniperComponent* sniper = entity->mutableAISniper();
    // At frames of 0.25 s the 1.5 s aim reaches zero on the sixth. It stands still while there is
    // no player, since Execute then returns before this loop.
    sniper->timeAttack -= dt;
    if (sniper->timeAttack <= 0) entity->isAIAttack(true);
    entity->ReplaceWatchDirection({d.x, d.z});
  }
}

AISniperRemoveLine::AISniperRemoveLine(Contexts& contexts) : _contexts(contexts) {
  AddCollector(contexts.game->CreateCollector({AllOf(GameMatcher::AISniper(), GameMatcher::AiAggresiveState())
                                                   .AnyOf(GameMatcher::Dead(), GameMatcher::Disable())
                                                   .Added()}));
  AddCollector(
      contexts.game->CreateCollector({AllOf(GameMatcher::AIAttack(), GameMatcher::AISniper()).Added()}));
}

// AIAttack is not asked for, as AISniperAttackState may already have cleared it. The aggressive
// state is, because lineEntity keeps its old id after the line is gone, and a sniper dying while
// it scouts must not act on that id.
bool AISniperRemoveLine::Filter(GameEntity* entity) {
  return entity->hasAISniper() && entity->isAiAggresiveState();
}

void AISniperRemoveLine::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    GameEntity* line = ContextsExtensions::GetEntityWithId(_contexts.game, entity->aISniper()->lineEntity);
    if (line) line->isDestroyEntity(true);
  }
}

AISniperAttackState::AISniperAttackState(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIAttack(), GameMatcher::AISniper()).Added()) {}

bool AISniperAttackState::Filter(GameEntity* entity) {
  return entity->isAIAttack();
}

void AISniperAttackState::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    entity->isPrepareShoot(true);
    // Cleared at once so that the next aim can add the flag anew and trigger both reactions again.
    entity->isAIAttack(false);
    // The renewed flag brings AISniperActivateState back next pass: Scout for 2 s.
    entity->isAIActivated(false);
    entity->isAIActivated(true);
  }
}

AISniperScoutState::AISniperScoutState(Contexts& contexts) {
  AddCollector(contexts.game->CreateCollector(
      {AllOf(GameMatcher::AiScoutingState(), GameMatcher::AISniper()).Added()}));
  // This collects walk orders removed from any enemy, also the removal by AISniperStartAggroState;
  // Filter passes only snipers that are scouting and still have no order.
  AddCollector(contexts.game->CreateCollector({GameMatcher::AIInspect().Removed()}));
}

bool AISniperScoutState::Filter(GameEntity* entity) {
  return entity->isAiScoutingState() && entity->hasAISniper() && !entity->hasAIInspect();
}

void AISniperScoutState::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->isAIFindWay(true);
}
