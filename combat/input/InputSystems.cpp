/*
 * Turns what the HUD writes into the Input context into wishes on the player, and carries the
 * stick setting between the save and the Global context. The aim, movement and shoot systems wake
 * when their component is added and act on the first entity of the player group. Aim and movement
 * pass through the controlls service first, while shooting only sets a flag that depends on the
 * weapon in hand. The shoot and skill flags last until Cleanup, so readers must run before it in
 * the same pass.
 */
#include "combat/input/InputSystems.h"

#include <algorithm>
#include <limits>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector2;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
GameEntity* FirstOf(quarnel::ecs::Group<GameEntity>& group) {
  for (GameEntity* e : group.GetEntities()) return e;
  return nullptr;
}

// The threshold avoids dividing by a length near zero, as with a resting stick or an enemy
// standing on the player's spot.
Vector2 UnitOrZero(Vector2 v) {
  return v.magnitude() > 1e-5f ? v.normalized() : Vector2{0, 0};
}
}  // namespace

WatchPlayerInputSystem::WatchPlayerInputSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.input, InputMatcher::WatchDirInput().Added()),
      _contexts(contexts),
      _services(services),
      _players(contexts.game->GetGroup(GameMatcher::Player())),
      _enemies(
          contexts.game->GetGroup(AllOf(GameMatcher::View(), GameMatcher::AI(), GameMatcher::AIActivated())
                                      .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

bool WatchPlayerInputSystem::Filter(InputEntity* entity) {
  return entity->hasWatchDirInput();
}

// No target is written as -1. A resting aim stick keeps the present target while its entity
// exists, has a position and is in range. Otherwise the whole enemy group is scored again, so
// moving the stick can switch targets even when the old one is still near.
void WatchPlayerInputSystem::Execute(const std::vector<InputEntity*>& entities) {
  GameEntity* player = FirstOf(_players);
  if (!player || !player->hasWeaponChoosen() || !player->hasCharacterTarget() || !player->hasPosition())
    return;
  GameEntity* weapon = Helpers::GetChoosenWeapon(player, _contexts);
  const float range = weapon && weapon->hasMeleeWeapon() ? 4.0f : 40.0f;
  const int current = player->characterTarget()->targetEntity;
  const Vector2 aim = _services.controlls->GetControlls(entities.front()->watchDirInput()->dir);
  const Vector3 origin = player->position()->Value();

  if (current != -1 && aim.x == 0 && aim.y == 0) {
    GameEntity* kept = ContextsExtensions::GetEntityWithId(_contexts.game, current);
    if (kept && kept->hasPosition() && Vector3::Distance(kept->position()->Value(), origin) < range) return;
  }
  int result = -1;
  float best = std::numeric_limits<float>::infinity();
  for (GameEntity* enemy : _enemies.GetEntities()) {
    if (!enemy->hasPosition() || !enemy->hasId()) continue;
    const Vector3 d = enemy->position()->Value() - origin;
    const float distance = d.sqrMagnitude();
    if (distance > range * range) continue;
    const Vector2 n = UnitOrZero({d.x, d.z});
    // t runs from 0 for an enemy opposite to the aim to 1 for one straight along it, and the
    // factor falls from 1 to 0.1. An enemy ahead at distance 6 scores 0.1 * 36 = 3.6 and beats one
    // behind at distance 2, which scores 4. With no aim t is 0.5 for every enemy, so the nearest
    // wins.
    const float t = std::clamp(0.5f + 0.5f * Vector2::Dot(n, aim), 0.0f, 1.0f);
    const float score = (1 + (0.1f - 1) * t) * distance;
    if (score < best) {
      best = score;
      result = enemy->id()->value;
    }
  }
  // Writing only on a change spares whatever reacts to the target a needless trigger.
  if (result != current) player->ReplaceCharacterTarget(result);
}

MovementPlayerInputSystem::MovementPlayerInputSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.input, InputMatcher::MoveInput().Added()),
      _services(services),
      _players(contexts.game->GetGroup(GameMatcher::Player())) {}

bool MovementPlayerInputSystem::Filter(InputEntity* entity) {
  return entity->hasMoveInput();
}

void MovementPlayerInputSystem::Execute(const std::vector<InputEntity*>& entities) {
  GameEntity* player = FirstOf(_players);
  if (!player) return;
  // A stick at (0.3, 0.4) becomes (0.6, 0.8) before the turn, so how far it is pushed does not
  // matter; a resting one stays zero.
  player->ReplaceMovementCharacter(
      _services.controlls->GetControlls(UnitOrZero(entities.front()->moveInput()->movement)));
}

ShootPlayerInputSystem::ShootPlayerInputSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.input, InputMatcher::ShootInput().Added()),
      _contexts(contexts),
      _players(contexts.game->GetGroup(
          AllOf(GameMatcher::Player()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))) {}

GameEntity* ShootPlayerInputSystem::LivingPlayer() {
  return FirstOf(_players);
}

bool ShootPlayerInputSystem::Filter(InputEntity* /*entity*/) {
  return LivingPlayer() != nullptr;
}

void ShootPlayerInputSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
  GameEntity* player = LivingPlayer();
  // The weapon is created in the stage's first "Player" pass, after this feature.
  GameEntity* weapon =
      player && player->hasWeaponChoosen() ? Helpers::GetChoosenWeapon(player, _contexts) : nullptr;
  if (!weapon) return;
  if (weapon->hasMeleeWeapon())
    player->isMeleeCheck(true);
  else
    player->isPrepareShoot(true);
}

// The system reacts to the flag being added, so it has to come off before the HUD's next write can
// count as a new wish.
void ShootPlayerInputSystem::Cleanup() {
  _contexts.input->isShootInput(false);
}

UltimateInputSystem::UltimateInputSystem(Contexts& contexts) : _contexts(contexts) {}

void UltimateInputSystem::Cleanup() {
  _contexts.input->isUltimateInput(false);
}

ControllsStickSystem::ControllsStickSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Controlls().Added()), _contexts(contexts) {}

void ControllsStickSystem::Initialize() {
  const int type = SaveController::Instance().Settings.dynamicControlls;
  if (_contexts.global->hasControlls())
    _contexts.global->ReplaceControlls(type);
  else
    _contexts.global->SetControlls(type);
}

bool ControllsStickSystem::Filter(GlobalEntity* entity) {
  return entity->hasControlls();
}

// Stores the setting in the settings object only; nothing here writes the save itself.
void ControllsStickSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  SaveController::Instance().Settings.dynamicControlls = entities.front()->controlls()->type;
}
