/*
 * Builds a busy play scene inside an engine harness, brings it to a steady load and then advances
 * it one frame at a time for measuring. The constructor installs rendering, audio and UI and calls
 * Stand, which leaves a message in error_ at its first failed step. Frame uses weapon_ unchecked,
 * and Stand sets that pointer near its end, so callers must find error() empty before they call
 * Frame. Pickups are kept as entity pointers, while enemies are kept as ids and looked up again at
 * each use.
 */
#include "bench/play/BusyArena.h"

#include <algorithm>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/UiComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RegisterLevels.h"
#include "meta/RegisterMeta.h"
#include "meta/hud/CanvasObj.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/audio/AudioWorld.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/shared/Helpers.h"

namespace {

using quarnel::Vector3;

void RegisterGame() {
  // The static local runs the registrations once per process, however many arenas are constructed.
  static const bool registered = [] {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    GameRegistry& registry = GameRegistry::global();
    RegisterLevels(registry);
    RegisterCombat(registry);
    RegisterAi(registry);
    RegisterAiArenaMembers(registry);
    RegisterMeta(registry);
    return true;
  }();
  (void)registered;
}

// Called from h_'s initialiser, so the types are registered before the harness is constructed with
// these options.
quarnel::testing::HarnessOptions ShippedContent() {
  RegisterGame();
  quarnel::testing::HarnessOptions options;
  options.contentDir = QUARNEL_CONTENT_DIR;
  options.seed = 7;
  return options;
}

constexpr int kHitEvery = 6;  // frames between hits
// Cap on one volley: filling 300 bullets from none takes at least five volleys.
constexpr int kShotsAtMost = 60;

}  // namespace

// Stand's result is dropped here because a constructor cannot return it; error_ carries the
// outcome.
BusyArena::BusyArena(quarnel::render::DisplayMode mode, int enemies)
    : h_(ShippedContent()), enemyCount_(enemies) {
  auto& render = quarnel::render::RenderWorld::Of(h_.engine());
  if (mode == quarnel::render::DisplayMode::Headless) {
    try {
      render.Install(h_.engine(), {mode, 1280, 720, false, false, "bench"});
      // A throw from Install leaves drawn_ false, as does a device without GL; both then take the
      // undrawn install below.
      drawn_ = render.device() && render.device()->hasGl();
    } catch (const quarnel::Error&) {
    }
  }
  if (!drawn_) render.Install(h_.engine(), {quarnel::render::DisplayMode::None, 1280, 720});
  quarnel::audio::AudioWorld::Of(h_.engine()).Install(h_.engine());  // sounds end, as in the game
  quarnel::ui::UiSystem::Install(h_.engine());
  quarnel::ui::UiSystem::Of(h_.engine()).SetScreenSize({1280, 720});
  contexts_.Reset();
  Stand();
}

// Returns false so that Stand can record the reason and leave in one statement.
bool BusyArena::Fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool BusyArena::Stand() {
  GameContext& game = *contexts_.game;
  auto& arenas = game.GetGroup(quarnel::ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  if (!h_.LoadScene("PlayScene")) return Fail("the play scene did not load");
  // Stops at the third arena or after 60 frames, whichever comes first; the check below tells the
  // two apart.
  for (int frame = 0; frame < 60 && arenas.count() < 3; ++frame) h_.Step();
  if (arenas.count() < 3) return Fail("the arenas were not set up");
  h_.Step(30);
  player_ = game.GetGroup(GameMatcher::Player()).GetSingleEntity();
  if (!player_ || !player_->hasView() || !player_->hasHealth()) return Fail("no player");
  player_->ReplaceHealth(1e9f, 1e9f);

  // The play trees make the roster and wake it around the player, who stands at the arena's centre.
  GameEntity* arena = arenas.GetEntities()[0];
  SpawnerController& spawner = *arena->spawner()->spawner;
  const quarnel::Transform& centre =
      spawner.transformCenter ? *spawner.transformCenter : spawner.object().transform();
  Vector3 stand;
  if (!quarnel::navigation::Navigation::current().world().SamplePosition(centre.position(), 10, &stand))
    return Fail("the arena's centre is off the mesh");
  player_->view()->view->Position(stand + Vector3{0, 0.1f, 0});
  // The request is handled by the engine's systems, so the two steps must run before the arena's
  // enemy list is copied.
  arena->ReplaceSpawnArenaEnemies(enemyCount_, 1, 0, false);
  h_.Step(2);
  enemies_ = *arena->arena()->enemies;
  // Health is raised before the arena is activated, so the enemies have it before they can fight.
  // An id without an entity is skipped.
  for (int id : enemies_)
    if (GameEntity* enemy = ContextsExtensions::GetEntityWithId(&game, id)) enemy->ReplaceHealth(1e9f, 1e9f);
  arena->isArenaActivated(true);
  h_.Step(30);
  if (AwakeEnemies() < static_cast<std::size_t>(enemyCount_))
    return Fail("fewer than " + std::to_string(enemyCount_) + " enemies woke");

  // 5 coins and 45 weapons dropped by the arena; the magnet catches them when they lie by the player.
  const auto weapons = SCRWeapons::Instance().WeaponsRare(0, -1);
  if (weapons.empty()) return Fail("no common weapon");
  SaveControllerRecords::WeaponObj drop;
  drop.id = weapons[0]->id;
  drop.damage = 10;
  // 5 coins and 45 copies of the weapon make the 50 that kPickups demands below.
  game.CreateEntity()->AddReward(stand + Vector3{6, 1, 0}, 5,
                                 std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(45, drop));
  h_.Step();
  for (GameEntity* e : game.GetEntities(buffer_))
    if (e->hasRewardObj()) pickups_.push_back(e);
  if (pickups_.size() != kPickups) return Fail("the reward did not drop 50 pickups");
  const Vector3 near = player_->view()->view->Position() + Vector3{2, 1, 0};
  // Up to ten passes, each putting the pickups not yet caught back beside the player and stepping
  // once. Caught ones are left alone so that their flight is not disturbed.
  for (int pass = 0; pass < 10; ++pass) {
    if (std::all_of(pickups_.begin(), pickups_.end(), [](GameEntity* e) { return e->hasCollectReward(); }))
      break;
    for (GameEntity* e : pickups_)
      if (!e->hasCollectReward()) {
        e->view()->view->Position(near);
        e->ReplaceTime(2.5f);
      }
    h_.Step();
  }
  for (GameEntity* e : pickups_)
    if (!e->hasCollectReward()) return Fail("the magnet did not catch every pickup");
  // Taken once from the player's present position; ResetPickups reuses this fixed point.
  pickupStart_ = player_->view()->view->Position() + Vector3{30, 1, 0};
  ResetPickups();

  weapon_ = Helpers::GetChoosenWeapon(player_, contexts_);
  if (!weapon_ || !weapon_->hasWeapon()) return Fail("the player has no weapon");
  // A slow fan all round from above the crowd: the bullets fly their whole life over the arena, cast every
  // step, instead of meeting an enemy at the muzzle.
  quarnel::SceneObject& muzzle = quarnel::Objects::Create("Bench muzzle");
  // Set once in world space, so the muzzle does not follow the player.
  muzzle.transform().SetPosition(player_->view()->view->Position() + Vector3{0, 4, 0});
  weapon_->ReplaceWeaponShootPoint(&muzzle.transform(), &muzzle.transform());
  weapon_->mutableWeapon()->angleScatter = 170;
  weapon_->mutableWeapon()->speedBullet = 1.5f;
  for (int i = 0; i < 1800; ++i) Frame();  // the bullets up to their number, the pools warm
  return true;
}

void BusyArena::ResetPickups() {
  for (GameEntity* e : pickups_) {
    // A disabled entity, or one without a view, is skipped, since its view is dereferenced next.
    if (!e->isEnabled() || !e->hasView()) continue;
    e->view()->view->Position(pickupStart_);
    e->ReplaceTime(0);
  }
}

void BusyArena::Frame() {
  const std::size_t live = LiveBullets();
  // The test also keeps the unsigned kBullets - live below from wrapping. With 270 live the volley
  // is 30 shots; with 100 live it is cut from 200 to 60.
  if (live < kBullets && weapon_->isEnabled()) {
    weapon_->mutableWeapon()->countShots =
        static_cast<int>(std::min<std::size_t>(kBullets - live, kShotsAtMost));
    weapon_->ReplaceWeaponCooldown(0);  // the volley whenever the number is short
    weapon_->isCharacterShoot(true);
  }
  if (++frame_ % kHitEvery == 0 && !enemies_.empty()) {
    // Walks the roster in turn: with 20 enemies, frame 6 hits index 1 and frame 120 comes round to
    // index 0.
    const int id = enemies_[static_cast<std::size_t>(frame_ / kHitEvery) % enemies_.size()];
    if (GameEntity* enemy = ContextsExtensions::GetEntityWithId(contexts_.game, id)) {
      GameEntity* hit = contexts_.game->CreateEntity();
      // Damage varies with the frame: frame 6 gives 9, frame 42 gives 5. Hits fall on multiples of
      // 6, so the test for multiples of 4 makes every second hit critical (frames 12, 24, 36).
      hit->AddSetDamage(quarnel::ecs::EntityHandle<GameEntity>(enemy), 3 + frame_ % 40);
      hit->isCritDamage(frame_ % 4 == 0);
    }
  }
  h_.Step();
}

std::size_t BusyArena::LiveBullets() {
  return contexts_.game->GetGroup(GameMatcher::Bullet()).count();
}

std::size_t BusyArena::AwakeEnemies() {
  std::size_t awake = 0;
  // An id that no longer resolves adds nothing; otherwise the bool adds 0 or 1.
  for (int id : enemies_)
    if (GameEntity* e = ContextsExtensions::GetEntityWithId(contexts_.game, id))
      awake += e->isEnabled() && e->hasAI() && !e->hasDead();
  return awake;
}

std::map<std::string, int> BusyArena::EnemyTypes() {
  std::map<std::string, int> types;
  for (int id : enemies_)
    if (GameEntity* e = ContextsExtensions::GetEntityWithId(contexts_.game, id))
      if (e->hasRegisterEnemy()) ++types[e->registerEnemy()->type];
  return types;
}

bool BusyArena::Pause() {
  GameContext& game = *contexts_.game;
  game.ReplaceGameState(GameStateComponent::EState::Pause);
  // Engine frames still run while the game's time scale is 0.
  h_.Step(30);  // the window's opening animation over
  if (quarnel::Time::timeScale() != 0 || !contexts_.ui->hasCanvas()) return false;
  const auto* window = contexts_.ui->canvas()->obj->pauseGo;
  return window && window->object().activeInHierarchy();
}
