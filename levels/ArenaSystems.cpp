/*
 * Runs an arena's life as a chain of component changes on its entity. A spawn request is turned
 * into enemies whose ids are stored in the arena, and activation wakes them and attaches a
 * listener for their deaths. Each death takes an id out of the arena's list, and emptying it sets
 * ArenaWon, which outside death match ends the fight and opens the doors. Boss rooms join the same
 * chain with the boss's id put in their list at initialization. Difficulty, music and the
 * boss-killed flag are handled by separate systems reacting to the same entities.
 */
#include "levels/ArenaSystems.h"

#include <algorithm>

#include "ai/config/SCREnemiesConfig.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/LocationConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Transform.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/Services.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::ecs::AllOf;

namespace quarnel::levels {

namespace {

// Spawn-point draws before the room's centre is tried; a room without navigation mesh must not hang.
constexpr int kSpawnRetries = 50;

int Difficulty(Contexts& contexts) {
  return contexts.global->hasDifficult() ? contexts.global->difficult()->difficulty : 0;
}

int Stage(Contexts& contexts) {
  return contexts.totalGame->hasLocation() ? contexts.totalGame->location()->stage : 1;
}

const ::SCRLocation* RunningLocation(Contexts& contexts) {
  return contexts.game->hasLocationConfig() ? contexts.game->locationConfig()->location.get() : nullptr;
}

void AddRegisterEnemy(GameEntity* entity, const SCREnemiesConfig::Enemy& record) {
  entity->AddRegisterEnemy(record.weapon, 1.0f, record.type,
                           std::make_shared<std::vector<std::string>>(record.enemiesBlueprints),
                           record.rewardsExp, record.moveSpeed, record.rate);
}

// Makes up to 50 random draws within the radius, then tries the centre itself. On false the centre
// failed too, and the caller must not use point.
bool SpawnPoint(Services& services, Vector3 centre, float radius, Vector3& point) {
  for (int i = 0; i < kSpawnRetries; ++i)
    if (services.navigation->SetRandomPosition(centre, 0, radius, point)) return true;
  return services.navigation->SamplePosition(centre, point);
}

}  // namespace

InitializeArenasSystem::InitializeArenasSystem(Contexts& contexts, Services& services)
    : _contexts(contexts), _services(services) {}

void InitializeArenasSystem::Initialize() {
  const ::SCRLocation* location = RunningLocation(_contexts);
  const std::vector<SpawnerController*> spawners = Objects::FindAllOfType<SpawnerController>();
  if (!location) {
    // The error is logged only when there are spawners, since a stage without them needs nothing
    // from the configuration here.
    if (!spawners.empty())
      Log::Error("arenas: the stage has no location configuration; no enemies are spawned");
    return;
  }
  const int stage = Stage(_contexts);
  for (SpawnerController* spawner : spawners) {
    GameEntity* arena = _contexts.game->CreateEntity();
    if (_contexts.totalGame->isDeathMatch()) arena->AddDeathMatchArena(30, 1);
    arena->AddId(_services.id->GetNextId());
    arena->AddSpawner(spawner);
    arena->AddArena(spawner, std::make_shared<std::vector<int>>());
    // This request is what SpawnArenaEnemies waits for. The final false leaves the enemies asleep
    // and without smoke until the arena is activated.
    arena->AddSpawnArenaEnemies(location->arenaConf.GetCountEntities(stage, spawner->radiusSpawn), stage,
                                Difficulty(_contexts), false);
    // From here on the spawner's trigger callback can find the arena; without it, entering the
    // room would wake nothing.
    spawner->Init(arena);
  }
}

SpawnArenaEnemies::SpawnArenaEnemies(Contexts& contexts, Services& services)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::SpawnArenaEnemies(), GameMatcher::Arena(), GameMatcher::Spawner()).Added()),
      _contexts(contexts),
      _services(services) {}

// An entity is collected when it comes to match and may lose a component before Execute runs, so
// all three are tested again; Execute reads them without checks.
bool SpawnArenaEnemies::Filter(GameEntity* entity) {
  return entity->hasSpawnArenaEnemies() && entity->hasArena() && entity->hasSpawner();
}

void SpawnArenaEnemies::Execute(const std::vector<GameEntity*>& entities) {
  const ::SCRLocation* location = RunningLocation(_contexts);
  if (!location) return;
  const SCREnemiesArena& roster = location->arenaConf;
  for (GameEntity* arena : entities) {
    // A copy, so the loop does not depend on the component's storage while SpawnEnemy creates
    // further entities.
    const SpawnArenaEnemiesComponent request = *arena->spawnArenaEnemies();
    auto ids = std::make_shared<std::vector<int>>();
    if (!roster.enemies.empty() && arena->spawner()->spawner) {
      for (int i = 0; i < request.count; ++i) {
        const EnemySpawnPossibility& entry =
            roster.Draw(request.stage, [] { return Random::global().Value(); });
        const int id =
            SpawnEnemy(_contexts, _services, entry.enemyId, *arena->spawner()->spawner, request.effect);
        // A failed spawn gives -1 and is not retried, so an arena may hold fewer enemies than
        // request.count.
        if (id >= 0) ids->push_back(id);
      }
    }
    // The list is replaced, not extended, so ids from an earlier request are dropped. With an
    // empty roster the arena gets an empty list and is won as soon as it is activated.
    arena->mutableArena()->enemies = std::move(ids);
    // Taking the request off marks it as served; a death-match wave puts a new one on.
    arena->RemoveSpawnArenaEnemies();
  }
}

// Both checks that can fail, the spawn point and the range of enemyId, come before the first
// CreateEntity, so a result of -1 leaves no half-made enemy or health bar behind.
int SpawnEnemy(Contexts& contexts, Services& services, int enemyId, const SpawnerController& spawner,
               bool effect) {
  const Vector3 centre =
      spawner.transformCenter ? spawner.transformCenter->position() : spawner.object().transform().position();
  Vector3 point;
  if (!SpawnPoint(services, centre, spawner.radiusSpawn, point)) {
    Log::Warning("arenas: no navigation point in the arena's room; an enemy is skipped");
    return -1;
  }
  const auto& table = services.content->Get<SCREnemiesConfig>().enemies;
  if (enemyId < 0 || enemyId >= static_cast<int>(table.size())) {
    Log::Error("arenas: enemy " + std::to_string(enemyId) + " is not in the enemy list");
    return -1;
  }
  const SCREnemiesConfig::Enemy& record = table[static_cast<std::size_t>(enemyId)];

  GameEntity* enemy = contexts.game->CreateEntity();
  // An enemy spawned with the effect is awake at once; the others wait for ArenaActivatedSystem to
  // set this flag.
  if (effect) enemy->isAIActivated(true);
  enemy->AddAI(record.rangeShot, Vector2{0, 0}, 0);
  enemy->AddHealth(record.health, record.health);
  enemy->AddId(services.id->GetNextId());
  enemy->AddLoadAsset(record.assetPath, point, Quaternion::identity(), nullptr);
  AddRegisterEnemy(enemy, record);

  // The health bar is an entity of its own with its own asset. It needs its id before the enemy's
  // AttachEntities list can refer to it.
  GameEntity* bar = contexts.game->CreateEntity();
  bar->AddId(services.id->GetNextId());
  GameEntity* canvas = contexts.game->GetGroup(GameMatcher::WorldCanvas()).GetSingleEntity();
  bar->AddLoadAsset("GUI/HealthEnemy", point, Quaternion::identity(),
                    canvas ? canvas->worldCanvas()->parent : nullptr);
  ChildParentExtensions::SetParentPositions(bar, enemy, Vector3{0, 0, 0});
  enemy->AddAttachEntities(std::make_shared<std::vector<int>>(std::vector<int>{bar->id()->value}));

  if (effect)
    contexts.game->CreateEntity()->AddLoadAsset("Test/Smokok", point, Quaternion::identity(), nullptr);
  return enemy->id()->value;
}

SpawnBossSystem::SpawnBossSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _enemies(services.content->Get<SCREnemiesConfig>()),
      _bossArenas(contexts.game->GetGroup(AllOf(GameMatcher::BossArena(), GameMatcher::Arena()))) {}

// The boss rooms' entities come from BossArenaController::Awake, so the rooms must be awake before
// this runs; a room created later gets no boss.
void SpawnBossSystem::Initialize() {
  const ::SCRLocation* location = RunningLocation(_contexts);
  for (GameEntity* room : _bossArenas.GetEntities()) {
    const auto& bosses = _enemies.bosses;
    // Tested inside the loop, so a stage without a boss room logs nothing. A skipped room keeps
    // its empty list and is therefore won on entry.
    if (!location || location->boss < 0 || location->boss >= static_cast<int>(bosses.size())) {
      Log::Error("arenas: the location's boss is not in the enemy list; the boss room stays empty");
      continue;
    }
    const SCREnemiesConfig::Enemy& record = bosses[static_cast<std::size_t>(location->boss)];
    GameEntity* boss = _contexts.game->CreateEntity();
    boss->AddHealth(record.health, record.health);
    AddRegisterEnemy(boss, record);
    boss->AddId(_services.id->GetNextId());
    boss->AddLoadAsset(record.assetPath, room->bossArena()->spawnPoint, Quaternion::identity(), nullptr);
    boss->AddCurrentStage(1);
    boss->AddAI(1, Vector2{0, 0}, 0);
    boss->isAnimMove(true);
    boss->isBoss(true);
    // With its id in the room's list, the boss is woken and listened to by ArenaActivatedSystem
    // like an ordinary enemy.
    room->arena()->enemies->push_back(boss->id()->value);
  }
}

// With the list {4, 7}, the death of 4 leaves {7} and the death of 7 empties it and wins the
// arena. An id not in the list is ignored, so a death reported twice changes nothing. The arena is
// held by handle because this listener can outlive it.
void ArenaDelegateClass::OnDead(GameEntity* entity, int) {
  GameEntity* arena = _arenaEntity.get();
  if (!arena || !arena->hasArena() || !entity->hasId()) return;
  auto& enemies = *arena->arena()->enemies;
  const auto found = std::find(enemies.begin(), enemies.end(), entity->id()->value);
  if (found == enemies.end()) return;
  enemies.erase(found);
  if (enemies.empty()) arena->isArenaWon(true);
}

ArenaActivatedSystem::ArenaActivatedSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Arena(), GameMatcher::ArenaActivated()).Added()),
      _contexts(contexts) {}

bool ArenaActivatedSystem::Filter(GameEntity* entity) {
  // A boss room's trigger sets ArenaActivated even after the room is won; testing ArenaWon keeps
  // its doors from closing again.
  return entity->hasArena() && entity->isArenaActivated() && !entity->isArenaWon();
}

void ArenaActivatedSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* arena : entities) {
    auto delegate = std::make_unique<ArenaDelegateClass>(arena);
    if (arena->arena()->controller) arena->arena()->controller->Activate();
    auto& enemies = *arena->arena()->enemies;
    // An enemy already dead or gone may never report to the new listener, and its id would keep
    // the list from emptying and the doors shut. Dropping such ids first also lets the next loop
    // use its lookups without a null test.
    std::erase_if(enemies, [&](int id) {
      GameEntity* enemy = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      return !enemy || enemy->hasDead();
    });
    for (int id : enemies) {
      GameEntity* enemy = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      enemy->isAIActivated(true);
      enemy->AddDeadListener(delegate.get());
    }
    // The enemies were given a raw pointer to the delegate, so it must stay alive while they can
    // die. Moving the unique_ptr does not change that address.
    _delegates.push_back(std::move(delegate));
    // With no enemy left there is no death to win the arena, so it is won here.
    if (enemies.empty()) arena->isArenaWon(true);
  }
}

SetAudioArena::SetAudioArena(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::Arena(), GameMatcher::ArenaActivated()).AddedOrRemoved()),
      _contexts(contexts) {}

void SetAudioArena::Execute(const std::vector<GameEntity*>& entities) {
  // The first entity decides for the whole batch, and one SetSound is made however many arenas
  // changed. The batch must not be empty.
  const bool fighting = entities.front()->isArenaActivated();
  _contexts.audio->CreateEntity()->AddSetSound(fighting ? SOUNDMUSIC : "", 1, 1, false, true, false);
}

ArenaWonSystem::ArenaWonSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Arena(), GameMatcher::ArenaWon()).Added()) {}

bool ArenaWonSystem::Filter(GameEntity* entity) {
  // Death-match arenas are left out: DeathMatchArenaSystem clears their ArenaWon itself, and their
  // doors stay closed between waves.
  return entity->hasArena() && entity->isArenaWon() && !entity->hasDeathMatchArena();
}

void ArenaWonSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* arena : entities) {
    // Removing the flag also triggers SetAudioArena. ArenaWon stays set, which keeps the spawner's
    // trigger from waking the arena again.
    arena->isArenaActivated(false);
    if (arena->arena()->controller) arena->arena()->controller->Deactivate();
  }
}

void InitBoostersSystem::Initialize() {
  // The id stays the same; the replacement matters only as a change that reactive systems can
  // notice.
  for (TotalGameEntity* booster : _contexts.totalGame->GetGroup(TotalGameMatcher::Booster()).GetEntities())
    booster->ReplaceBooster(booster->booster()->id);
}

DeathMatchArenaSystem::DeathMatchArenaSystem(Contexts& contexts)
    : _contexts(contexts),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::DeathMatchArena(), GameMatcher::Arena(), GameMatcher::ArenaActivated()))) {}

void DeathMatchArenaSystem::Execute() {
  for (GameEntity* arena : _group.GetEntities(_buffer)) {
    DeathMatchArena& wave = *arena->mutableDeathMatchArena();
    wave.currentTime -= Time::deltaTime();
    // A wave ends when its time runs out or its arena is won, whichever comes first: cleared with
    // 12 seconds left, it is followed at once and the timer returns to 30.
    if (wave.currentTime > 0 && !arena->isArenaWon()) continue;
    // If the flag stayed set, the test above would let a new wave through on every frame.
    arena->isArenaWon(false);
    wave.currentTime = 30;
    arena->ReplaceSpawnArenaEnemies(10, std::min(wave.currentStage + 1, 1),
                                    std::max(wave.currentStage - 2, 0) + Difficulty(_contexts), true);
  }
}

SetDifficultLevel::SetDifficultLevel(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::RegisterEnemy().Added()), _contexts(contexts) {}

void SetDifficultLevel::Execute(const std::vector<GameEntity*>& entities) {
  const float m = DifficultyLevel::GetMultiplier(Difficulty(_contexts));
  for (GameEntity* enemy : entities) {
    // The factor is multiplied in, so handling an enemy twice would apply it twice: from 1, a
    // factor of 1.5 would give 2.25. Bosses pass here too, since they also carry RegisterEnemy.
    enemy->mutableRegisterEnemy()->damageMultiplier *= m;
    if (!enemy->hasHealth()) continue;
    // Both values are scaled so that the filled share of the health stays the same: at a factor of
    // 1.5, 80 of 100 becomes 120 of 150.
    enemy->MutateHealth([m](HealthComponent& health) {
      health.maxValue *= m;
      health.value *= m;
    });
  }
}

BossDeadSystem::BossDeadSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Boss(), GameMatcher::Dead()).Added()),
      _contexts(contexts),
      _livingBosses(contexts.game->GetGroup(AllOf(GameMatcher::Boss()).NoneOf(GameMatcher::Dead()))) {}

// The dead entity itself is not looked at. With two bosses the first death leaves a count of 1 and
// is filtered out; the second brings it to 0 and lets Execute run.
bool BossDeadSystem::Filter(GameEntity*) {
  return _livingBosses.count() == 0;
}

void BossDeadSystem::Execute(const std::vector<GameEntity*>&) {
  _contexts.game->isBossKilled(true);
}

}  // namespace quarnel::levels
