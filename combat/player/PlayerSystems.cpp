/*
 * Builds the player once at the respawn point, then keeps its entity in step with the run's
 * records in the TotalGame context. InitPlayerSystem sets SavingData on the new player, which
 * wakes InitHealthPlayer and RevivePlayerData to copy the carried health and revives onto it;
 * HealthTotalSystem and PlayerReviveSystem carry later changes, health towards the record and
 * revives towards the player. A death, once the player also has Revive, queues FinishingRoutine,
 * which picks between the revive offer and the end of the game. LockTargetSystem stands apart:
 * Initialize makes one mark, and Execute moves it whenever the player's target id changes.
 */
#include "combat/player/PlayerSystems.h"

#include <functional>
#include <limits>
#include <string>

#include "combat/config/SCRPlayer.h"
#include "combat/player/RewardedVideo.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Physics.h"
#include "runtime/composers/FieldComposers.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Constants.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;
using quarnel::ecs::EntityHandle;
using EState = GameStateComponent::EState;

namespace {
// Returns the first entity of the group, or null when it is empty, so callers have to check before
// use.
GameEntity* ThePlayer(quarnel::ecs::Group<GameEntity>& players) {
  for (GameEntity* p : players.GetEntities()) return p;
  return nullptr;
}

// Null means the run has no such record yet; callers use that to tell whether to create one or
// keep the player's own values.
TotalGameEntity* FirstWith(TotalGameContext& context, const quarnel::ecs::Matcher& matcher) {
  for (TotalGameEntity* e : context.GetGroup(matcher).GetEntities()) return e;
  return nullptr;
}

quarnel::Transform* WorldCanvasParent(GameContext& game) {
  for (GameEntity* e : game.GetGroup(GameMatcher::WorldCanvas()).GetEntities())
    return e->worldCanvas()->parent;
  return nullptr;
}

// With the layer at index 2 the result is ~(1 << 2), every bit but bit 2. A negative index means
// the layer does not exist; shifting by it would be undefined, so the ray then tests all layers.
quarnel::physics::LayerMask GroundMask(const quarnel::Layers& layers) {
  const int ignore = layers.NameToLayer("Ignore Raycast");
  return ignore >= 0 ? ~(quarnel::physics::LayerMask{1} << ignore) : quarnel::physics::kAllLayers;
}

// Drops an endless ray from the "Respawn" object and returns the point it hits, so the hero stands
// on the ground however high the object was placed. If nothing is hit the result is the world
// origin, not the object's own position.
Vector3 SpawnPoint(quarnel::physics::Physics& physics, quarnel::physics::LayerMask mask) {
  quarnel::SceneObject* respawn = quarnel::Objects::FindWithTag("Respawn");
  if (!respawn)
    throw quarnel::Error("no object tagged \"Respawn\" in the play scene", "The level builder places it.");
  const Vector3 from = respawn->transform().position();
  quarnel::physics::RaycastHit hit;
  if (physics.Raycast(from, {0, -1, 0}, std::numeric_limits<float>::infinity(), mask, &hit)) return hit.point;
  return {};
}
}  // namespace

InitPlayerSystem::InitPlayerSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _groundMask(GroundMask(services.engine->layers())),
      _players(services.content->Get<SCRPlayer>()) {}

// Everything that can throw comes before the player entity is created, so a missing respawn
// object, hero or model leaves no half-built player in the context.
void InitPlayerSystem::Initialize() {
  const Vector3 spawn = SpawnPoint(quarnel::physics::Physics::Of(*_services.engine), _groundMask);
  const int hero = _contexts.global->hasChoosenHero() ? _contexts.global->choosenHero()->choosenHero : 0;
  const auto& players = _players.players;
  // With three rows the accepted indices are 0 to 2. No choice counts as hero 0, so an empty table
  // throws here as well.
  if (hero < 0 || hero >= static_cast<int>(players.size()))
    throw quarnel::Error("the chosen hero " + std::to_string(hero) + " is not in " +
                         std::string(SCRPlayer::Path));
  const SCRPlayer::Player& row = players[hero];
  const std::string path = Constants::GetPlayerString(row.playerGo);
  quarnel::SceneObject* model = quarnel::Objects::Instantiate(path);
  if (!model) throw quarnel::Error("the hero model \"" + path + "\" does not exist");
  model->transform().SetPositionAndRotation(spawn, Quaternion::identity());

  GameEntity* player = _contexts.game->CreateEntity();
  player->AddWeaponCharacter(model->GetComponentInChildren<WeaponObjController>(), 10, 0);
  // The record outlives a stage, so it is created with one revive only when none exists; adding it
  // each time would hand back a revive already spent.
  if (!FirstWith(*_contexts.totalGame, TotalGameMatcher::Revive()))
    _contexts.totalGame->CreateEntity()->AddRevive(1, false);
  const LevelStatsComponent* stats =
      _contexts.global->hasLevelStats() ? _contexts.global->levelStats() : nullptr;
  // Both bonuses are fractions of the row's value: health 100 with a bonus of 0.25 gives 125, and
  // a cooldown of 10 with 0.25 gives 7.5. Without level stats both are 0 and the row's values
  // stand.
  const float bonusHealth = stats ? static_cast<float>(stats->bonusHealth) : 0.0f;
  const float bonusSkill = stats ? static_cast<float>(stats->bonusSkill) : 0.0f;
  const float health = static_cast<float>(row.health) + static_cast<float>(row.health) * bonusHealth;
  player->AddHealth(health, health);
  player->isPlayer(true);
  player->AddId(_services.id->GetNextId());
  // -1 stands for no target; LockTargetSystem tests for the same value.
  player->AddCharacterTarget(-1);
  const float cooldown = row.skillCooldown - row.skillCooldown * bonusSkill;
  // Needed and current charge start equal, so the skill is ready at once.
  player->AddSkillCooldown(cooldown, cooldown);
  // Set after Player and Health because InitHealthPlayer matches all three together, and after the
  // Revive record exists because RevivePlayerData reads it.
  player->isSavingData(true);

  // The ground mark is an entity of its own that follows the player at zero offset. It starts at
  // the spawn point, since the player has been given no position component here.
  GameEntity* mark = _contexts.game->CreateEntity();
  mark->AddLoadAsset("GUI/PlayerMark", spawn, Quaternion::identity(), WorldCanvasParent(*_contexts.game));
  ChildParentExtensions::SetParentPositions(mark, player, {});

  // The model was instantiated directly, not through a LoadAsset component as the mark is, so its
  // view and its link back to the entity are set up by hand.
  _services.view->RegisterView(player, *model);
  model->LinkEntity(player);
}

// Revive is part of the trigger, so a dead player starts the finish only once the run's revive
// record has been copied onto it.
PlayerDeadSystem::PlayerDeadSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::Player(), GameMatcher::Dead(), GameMatcher::Revive()).Added()),
      _contexts(contexts) {}

bool PlayerDeadSystem::Filter(GameEntity* entity) {
  return entity->isPlayer() && entity->hasDead() && entity->hasRevive();
}

// Only the first entity is used: one routine and one state change per pass. The routine later
// checks that Finishing, set here, still holds.
void PlayerDeadSystem::Execute(const std::vector<GameEntity*>& entities) {
  _contexts.global->CreateEntity()->AddEnumerator(FinishingRoutine(_contexts, entities.front()));
  _contexts.game->ReplaceGameState(EState::Finishing);
}

// Counts time across calls and decides on the first call that finds at least 2 s gathered. With
// frames of 0.5 s the first four calls bring the sum to 2.0 and return true; the fifth decides and
// returns false.
std::function<bool()> FinishingRoutine(Contexts& contexts, GameEntity* player) {
  struct State {
    bool started = false;
    bool ended = false;  // stepped again after its end, it stays ended
    float time = 0;
  };
  // Copying a std::function copies its captures; the shared pointer makes all copies advance the
  // same state instead of each restarting the wait.
  auto state = std::make_shared<State>();
  return [&contexts, handle = EntityHandle<GameEntity>(player), state] {
    if (state->ended) return false;
    if (!state->started) {
      state->started = true;
      state->time += quarnel::Time::unscaledDeltaTime();
      return true;
    }
    if (state->time < 2) {
      // Unscaled time keeps the wait running even if the game's time scale is 0.
      state->time += quarnel::Time::unscaledDeltaTime();
      return true;
    }
    state->ended = true;
    // The entity is looked up only now, because it may have been destroyed during the wait; the
    // handle then yields null.
    GameEntity* dead = handle.get();
    GameContext& game = *contexts.game;
    if (!dead || !dead->isPlayer() || !game.hasGameState() || game.gameState()->state != EState::Finishing)
      return false;
    // The first pair of brackets fetches the installed check, the second runs it. It comes last,
    // so the video is asked about only when a revive is left.
    if (dead->hasRevive() && dead->revive()->countRevives != 0 && HasRewardedVideo()())
      game.ReplaceGameState(EState::Revive);
    else
      game.isFinishGame(true);
    return false;
  };
}

PlayerReviveSystem::PlayerReviveSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.totalGame, TotalGameMatcher::Revive().Added()),
      _players(contexts.game->GetGroup(GameMatcher::Player())) {}

bool PlayerReviveSystem::Filter(TotalGameEntity* entity) {
  return entity->hasRevive();
}

void PlayerReviveSystem::Execute(const std::vector<TotalGameEntity*>& entities) {
  GameEntity* player = ThePlayer(_players);
  // A change that arrives with no player is dropped; RevivePlayerData copies the record when the
  // next player appears.
  if (!player) return;
  // Only the count is taken over; the second field is set to false whatever the record holds. If
  // several records changed, the last one wins.
  for (TotalGameEntity* run : entities) player->ReplaceRevive(run->revive()->countRevives, false);
}

// InitPlayerSystem adds Id after Player, so the marker is made at the moment both are present.
CreateMinimapPlayer::CreateMinimapPlayer(Contexts& contexts, const SCRMinimap& minimap)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Player(), GameMatcher::Id()).Added()),
      _contexts(contexts),
      _minimap(minimap) {}

bool CreateMinimapPlayer::Filter(GameEntity* entity) {
  return entity->isPlayer() && entity->hasId();
}

void CreateMinimapPlayer::Execute(const std::vector<GameEntity*>& entities) {
  const std::string& marker = _minimap.playerMarker;
  for (GameEntity* player : entities) {
    GameEntity* entity = _contexts.game->CreateEntity();
    // The starting position falls back to the origin when the player has no position yet; the
    // follow link below sets where it belongs.
    entity->AddLoadAsset(marker, player->hasPosition() ? player->position()->Value() : Vector3{},
                         Quaternion::identity(), nullptr);
    ChildParentExtensions::SetParentPositions(entity, player, {0, 2, 0});
  }
}

InitHealthPlayer::InitHealthPlayer(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::SavingData(), GameMatcher::Health(), GameMatcher::Player()).Added()),
      _contexts(contexts) {}

bool InitHealthPlayer::Filter(GameEntity* entity) {
  return entity->isSavingData() && entity->hasHealth();
}

// The record replaces both current and maximum health: a new player at 125/125 with a record of
// 45/125 continues at 45/125. With no record, the values from the hero's row stay.
void InitHealthPlayer::Execute(const std::vector<GameEntity*>& entities) {
  TotalGameEntity* run = FirstWith(*_contexts.totalGame, TotalGameMatcher::Health());
  if (run) {
    GameEntity* player = entities.front();
    player->ReplaceHealth(run->health()->value, run->health()->maxValue);
  }
  for (GameEntity* player : entities) player->isSavingData(false);
}

RevivePlayerData::RevivePlayerData(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Player(), GameMatcher::SavingData()).Added()),
      _contexts(contexts) {}

// SavingData is deliberately not required here: InitHealthPlayer clears it and may have run
// earlier in the same pass.
bool RevivePlayerData::Filter(GameEntity* entity) {
  return entity->isPlayer();
}

void RevivePlayerData::Execute(const std::vector<GameEntity*>& entities) {
  TotalGameEntity* run = FirstWith(*_contexts.totalGame, TotalGameMatcher::Revive());
  if (run) entities.front()->ReplaceRevive(run->revive()->countRevives, false);
}

// A new player's starting health triggers this too, so InitHealthPlayer has to run first;
// otherwise the fresh full health would overwrite the carried value before it is read.
HealthTotalSystem::HealthTotalSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Player(), GameMatcher::Health()).Added()),
      _contexts(contexts) {}

bool HealthTotalSystem::Filter(GameEntity* entity) {
  return entity->hasHealth();
}

void HealthTotalSystem::Execute(const std::vector<GameEntity*>& entities) {
  TotalGameEntity* run = FirstWith(*_contexts.totalGame, TotalGameMatcher::Health());
  if (!run) {
    run = _contexts.totalGame->CreateEntity();
    // The zeros only give the new record its component; the player's values replace them below.
    run->AddHealth(0, 0);
  }
  const auto* health = entities.front()->health();
  run->ReplaceHealth(health->value, health->maxValue);
}

LockTargetSystem::LockTargetSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Player(), GameMatcher::CharacterTarget()).Added()),
      _contexts(contexts),
      _services(services),
      _locked(contexts.game->GetGroup(AllOf(GameMatcher::LockTarget(), GameMatcher::Renderer()))) {}

// Has to run before Execute can show anything. The mark starts disabled and follows nothing until
// the first target arrives.
void LockTargetSystem::Initialize() {
  GameEntity* mark = _contexts.game->CreateEntity();
  mark->AddId(_services.id->GetNextId());
  mark->AddLoadAsset("GUI/LockTarget", {}, Quaternion::identity(), WorldCanvasParent(*_contexts.game));
  mark->isLockTarget(true);
  ChildParentExtensions::SetParentPositions(mark, nullptr, {});
  mark->isDisable(true);
  _mark = mark;
}

bool LockTargetSystem::Filter(GameEntity* entity) {
  return entity->isPlayer() && entity->hasCharacterTarget();
}

void LockTargetSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Clearing the flag takes the enemy out of _locked, so the loop runs over a copy in _buffer. It
  // comes before the new lock, so a target chosen again gets its flag back.
  for (GameEntity* enemy : _locked.GetEntities(_buffer)) enemy->isLockTarget(false);
  const int id = entities.front()->characterTarget()->targetEntity;
  GameEntity* mark = _mark.get();
  if (mark) mark->isDisable(id == -1);
  GameEntity* target = id == -1 ? nullptr : ContextsExtensions::GetEntityWithId(_contexts.game, id);
  // The enemy is flagged even if the mark entity is gone, which is why the check on the mark comes
  // after this.
  if (target) target->isLockTarget(true);
  if (!mark) return;
  const GameEntity* followed = mark->hasFollowObj() ? mark->followObj()->followObj.get() : nullptr;
  // The link is renewed only when the target differs, and keeps the offset the mark already had.
  if (followed != target)
    ChildParentExtensions::SetParentPositions(mark, target,
                                              mark->hasFollowObj() ? mark->followObj()->offset : Vector3{});
}
