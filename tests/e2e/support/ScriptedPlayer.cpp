#include "tests/e2e/support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/input/DesktopControls.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "meta/hero/HeroWindow.h"
#include "meta/hud/ResultWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "runtime/core/IView.h"
#include "runtime/roots/GlobalController.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/PlayField.h"

namespace quarnel::e2e {
namespace {

constexpr int kPad = 7;            // the device id of the scripted game controller
constexpr int kClickGap = 20;      // frames between two clicks, so a window can settle
constexpr int kRepathFrames = 15;  // the path is planned again this often
constexpr int kRebakeFrames = 90;  // no way to the goal: the stage is mapped again after this long
constexpr int kStuckFrames = 60;   // no progress for this long: step aside
constexpr int kUnstickFrames = 25;
constexpr int kPickupPatienceFrames = 400;
constexpr int kMissFrames = 90;       // shooting this long without a hit: get closer
constexpr int kStrafeFrames = 40;     // a strafe keeps its side this long
constexpr float kPickupReach = 2.5f;  // the magnet takes it from here on
constexpr float kMeleeReach = 2.0f;   // a swing lands from here on
constexpr float kOnTop = 1.0f;        // nearer than this, two characters stand on each other
constexpr float kSwingFrom = 3.0f;    // the swing starts a little early: the enemy closes in meanwhile
constexpr float kLowHealth = 0.4f;    // of the maximum: time for a health pack
constexpr float kHealthDetour = 12;   // the farthest a health pack is fetched from in a fight

float Flat(Vector3 a, Vector3 b) {
  return Vector2{a.x - b.x, a.z - b.z}.magnitude();
}

Vector3 FlatDirection(Vector3 from, Vector3 to) {
  Vector3 d{to.x - from.x, 0, to.z - from.z};
  const float length = Vector2{d.x, d.z}.magnitude();
  return length > 1e-4f ? Vector3{d.x / length, 0, d.z / length} : Vector3{0, 0, 0};
}

// The active object of that name in the loaded scenes.
SceneObject* Shown(const char* name) {
  return Objects::Find(name);
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(GameSession& session, PlayerOptions options)
    : session_(session), options_(options) {
  session_.engine().input().QueueGamepadConnected(kPad);
}

void ScriptedPlayer::Step() {
  ++frame_;
  Engine& engine = session_.engine();
  if (releasePointerAt_) {
    engine.input().QueuePointerUp(0, *releasePointerAt_);
    releasePointerAt_.reset();
  } else if (releaseEscape_) {
    engine.input().QueueKeyUp(Key::Escape);
    releaseEscape_ = false;
  } else {
    const std::string& scene = engine.scenes().activeScene().name();
    // The play scene unloads under the result window, leaving the HUD scene active.
    if (scene == "MainMenu")
      InMenu();
    else
      InPlay();
  }
  session_.harness().Step();
}

void ScriptedPlayer::InMenu() {
  Sticks({}, {});
  if (record_.runStarted) {
    // The run ended in the menu.
    record_.backInMenu = true;
    runs_.back() = record_;
    EndStage();
    if (!options_.runAgain) return;
    record_ = RunRecord{};
    watch_.Clear();
    record_.heroChosenInMenu = runs_.back().heroChosenInMenu;
    stage_ = 0;
  }
  if (frame_ < nextClickFrame_) return;
  if (!heroSettled_ && ChooseHero()) return;
  if (SceneObject* play = Shown("Play")) Click(*play);
}

bool ScriptedPlayer::ChooseHero() {
  GlobalContext& global = *Contexts::sharedInstance().global;
  const bool chosen = global.hasChoosenHero() && global.choosenHero()->choosenHero == options_.hero;
  GUIChooseHero* page = Objects::FindOfType<GUIChooseHero>();
  if (!page) {
    if (!heroPageAsked_) {
      // Open the hero page from the main page's button.
      SceneObject* pages = Shown("Pages");
      SceneObject* button = pages ? PlayField::FindBelow(*pages, "Hero") : nullptr;
      if (!button) return false;
      Click(*button);
      heroPageAsked_ = true;
      return true;
    }
    // No hero page came up: the stored choice stands. Back to the main page first.
    heroSettled_ = true;
    if (!Shown("MainPage")) Escape();
    return true;
  }
  if (chosen) {
    record_.heroChosenInMenu = true;
    heroSettled_ = true;
    Escape();
    return true;
  }
  auto shown = [](quarnel::ui::Button* b) { return b && b->object().activeInHierarchy(); };
  if (shown(page->chooseBtn))
    Click(page->chooseBtn->object());
  else if (shown(page->buyBtn)) {
    Click(page->buyBtn->object());
    record_.heroBought = true;
  } else if (shown(page->nextBtn))
    Click(page->nextBtn->object());
  return true;
}

void ScriptedPlayer::Escape() {
  session_.engine().input().QueueKeyDown(Key::Escape);
  releaseEscape_ = true;
  nextClickFrame_ = frame_ + kClickGap;
}

void ScriptedPlayer::InPlay() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!record_.runStarted && contexts.totalGame->hasLocation()) {
    record_.runStarted = true;
    runs_.push_back(record_);
  }
  NoteStage();
  if (AnswerWindows()) {
    Sticks({}, {});
    return;
  }
  GameEntity* player = PlayField::Player(contexts);
  if (!player || !contexts.game->hasGameState() ||
      contexts.game->gameState()->state != GameStateComponent::EState::Game) {
    Sticks({}, {});
    return;
  }
  Sturdier(*player);
  if (record_.reviveTaken) record_.revivedAlive = true;
  if (player->hasView() && player->view()->view && player->view()->view->Go())
    walkerLayer_ = player->view()->view->Go()->layer();
  GameEntity* enemy = Target(contexts, PlayField::PositionOf(player));
  if (!enemy)
    Walk(*player);
  else if (options_.fights)
    Fight(*player, *enemy);
  else
    Sticks({}, {});
  runs_.back() = record_;
}

bool ScriptedPlayer::AnswerWindows() {
  // The in-run windows are the interface scene's: the play scene, many times its size, is not searched.
  SceneObject *booster = nullptr, *revive = nullptr, *result = nullptr, *finish = nullptr;
  if (const Scene* hud = session_.engine().scenes().GetSceneByName("HUD"))
    PlayField::FindEach(*hud, {{"BoosterChooseWindow", &booster},
                               {"ReviveWindow", &revive},
                               {"ResultWindow", &result},
                               {"FinishButton", &finish}});
  if (result) NoteResult(*result);
  if (!booster) slotPicked_ = false;
  if (!booster && !revive && !result && !finish) return false;
  if (frame_ < nextClickFrame_) return true;
  if (booster) {
    SceneObject* slot = PlayField::FindBelow(*booster, "Slot0");
    SceneObject* choose = PlayField::FindBelow(*booster, "Choose");
    // First select the first offer, then confirm it.
    if (slot && !slotPicked_) {
      Click(*slot);
      slotPicked_ = true;
    } else if (choose) {
      Click(*choose);
      ++record_.boostersTaken;
    }
  } else if (revive) {
    // The video plays over the window until it pays: the revive is asked for once.
    if (options_.takeRevive && !record_.reviveTaken) {
      if (SceneObject* video = PlayField::FindBelow(*revive, "Revive")) {
        Click(*video);
        record_.reviveTaken = true;
      }
    } else if (options_.takeRevive && !record_.revivedAlive) {
      // The video is still playing.
    } else if (SceneObject* cancel = PlayField::FindBelow(*revive, "Cancel")) {
      Click(*cancel);
      record_.reviveRefused = true;
    }
  } else if (result) {
    if (SceneObject* button = PlayField::FindBelow(*result, "Button")) Click(*button);
  } else if (finish) {
    Click(*finish);
  }
  return true;
}

GameEntity* ScriptedPlayer::Target(Contexts& contexts, Vector3 me) const {
  GameEntity* nearest = PlayField::NearestAwakeEnemy(contexts, me);
  if (options_.hero != 1 || !nearest) return nearest;
  // Chasing one enemy, then the next that happens to come nearer, catches neither: the melee hero keeps
  // after its target unless another one is in reach first (a swing strikes all in reach anyway).
  GameEntity* chased = ContextsExtensions::GetEntityWithId(contexts.game, fightTarget_);
  if (!chased || !chased->isAIActivated() || chased->hasDead() || !chased->hasPosition()) return nearest;
  const bool nearestInReach = Flat(me, PlayField::PositionOf(nearest)) <= kMeleeReach;
  return nearestInReach && Flat(me, PlayField::PositionOf(chased)) > kMeleeReach ? nearest : chased;
}

void ScriptedPlayer::Fight(GameEntity& player, GameEntity& enemy) {
  const Vector3 me = PlayField::PositionOf(&player);
  const Vector3 them = PlayField::PositionOf(&enemy);
  if (enemy.isBoss()) record_.bossFought = true;
  // A swing roots the melee hero until it ends: it swings only once the enemy is nearly in reach.
  const bool aiming = options_.hero != 1 || Flat(me, them) <= kSwingFrom;
  if (aiming) ++record_.framesFiring;
  // When the enemy was last hurt.
  const float health = enemy.hasHealth() ? enemy.health()->value : 0;
  const int id = enemy.hasId() ? enemy.id()->value : -1;
  if (id != fightTarget_ || health < fightHealth_)
    fightTarget_ = id, fightHealth_ = health, lastHitFrame_ = frame_;
  // Standing on each other (a boss landed on the hero) gives no direction: keep the last one and step out.
  const bool onTop = Flat(me, them) < kOnTop;
  if (!onTop) lastTowards_ = FlatDirection(me, them);
  const Vector2 aim = aiming ? StickFor(lastTowards_) : Vector2{};
  const Vector2 move = onTop                ? StickFor(lastTowards_ * -1.0f)
                       : options_.hero == 1 ? MeleeMove(player, me, them)
                                            : RangedMove(me, them);
  Sticks(move, aim);
}

Vector2 ScriptedPlayer::RangedMove(Vector3 me, Vector3 them) {
  // Shots that stop hurting mean something stands between: along the way to the enemy until they hurt again.
  if (frame_ - lastHitFrame_ > kMissFrames || Flat(me, them) > 8.0f) return PathStick(me, them);
  const Vector3 towards = FlatDirection(me, them);
  if (Flat(me, them) < 4.0f)  // too close to shoot well: back off while shooting
    return StickFor(FlatDirection({0, 0, 0}, Around(towards) - towards));
  // A hero standing still is easy to hit: strafe from side to side while shooting.
  return PathStick(me, me + Strafe(towards) * 2.0f);
}

Vector3 ScriptedPlayer::Strafe(Vector3 towards) const {
  const float side = (frame_ / kStrafeFrames) % 2 == 0 ? 1.0f : -1.0f;
  return {towards.z * side, 0, -towards.x * side};
}

Vector2 ScriptedPlayer::MeleeMove(GameEntity& player, Vector3 me, Vector3 them) {
  // Low on health: a health pack lying near comes first, swinging on the way.
  if (player.hasHealth() && player.health()->value < kLowHealth * player.health()->maxValue)
    if (GameEntity* pack = PlayField::NearestHealthPack(Contexts::sharedInstance(), me);
        pack && Flat(me, PlayField::PositionOf(pack)) < kHealthDetour)
      return PathStick(me, PlayField::PositionOf(pack));
  if (Flat(me, them) > kMeleeReach) {
    lastHitFrame_ = frame_;  // the swings only count as missing once in reach
    return PathStick(me, them);
  }
  // In reach: stand and swing; step round the enemy when the swings stop landing.
  if (frame_ - lastHitFrame_ <= kMissFrames) return {};
  const Vector3 towards = FlatDirection(me, them);
  return StickFor(FlatDirection({0, 0, 0}, Around(towards) + towards * 0.5f));
}

Vector3 ScriptedPlayer::Around(Vector3 towards) const {
  // Sideways round the enemy, turning every few seconds: out of a corner, past what stands between.
  const float side = (frame_ / (3 * kMissFrames)) % 2 == 0 ? 1.0f : -1.0f;
  return {towards.z * side, 0, -towards.x * side};
}

Vector2 ScriptedPlayer::PathStick(Vector3 from, Vector3 to) {
  WalkTo(from, to);
  if (frame_ < unstickUntil_) return unstickDirection_;
  return StickFor(FlatDirection(from, path_.empty() ? to : path_.front()));
}

void ScriptedPlayer::Walk(GameEntity& player) {
  Contexts& contexts = Contexts::sharedInstance();
  const Vector3 me = PlayField::PositionOf(&player);
  std::optional<Vector3> goal;
  // Loot first, then the next arena, a booster, and the finish.
  if (GameEntity* pickup = PlayField::NearestPickup(contexts, me, ignoredPickups_)) {
    const int id = pickup->id()->value;
    const std::uint64_t since = pickupsSeen_.try_emplace(id, frame_).first->second;
    if (frame_ - since > kPickupPatienceFrames)
      ignoredPickups_.push_back(id);
    else if (Flat(me, PlayField::PositionOf(pickup)) > kPickupReach)
      goal = PlayField::PositionOf(pickup);
    else
      goal = me;  // in reach: wait for the magnet
  }
  if (!goal) goal = PlayField::NearestOpenArena(contexts, me);
  if (!goal) goal = BoosterOrFinish(me);
  if (!goal || Flat(me, *goal) < 0.3f) {
    Sticks({}, {});
    return;
  }
  Sticks(PathStick(me, *goal), {});
}

std::optional<Vector3> ScriptedPlayer::BoosterOrFinish(Vector3 me) {
  // Both are found by a search of the whole stage, and neither moves: looked for only now and then.
  if (standsLookedAt_ == 0 || frame_ - standsLookedAt_ >= kRepathFrames) {
    standsLookedAt_ = frame_;
    stand_ = PlayField::NearestBooster(me);
    if (!stand_) stand_ = PlayField::Finish();
  }
  return stand_;
}

void ScriptedPlayer::WalkTo(Vector3 from, Vector3 to) {
  if (Flat(from, lastProgressPosition_) > 1.0f)
    lastProgressPosition_ = from, lastProgressFrame_ = frame_, stuckTries_ = 0;
  if (frame_ - lastProgressFrame_ > kStuckFrames) {
    // Held by something the mesh does not know (an enemy, a corner): step off in a new direction each
    // time, turning by 135 degrees so eight tries cover every way out.
    const Vector3 d = FlatDirection(from, to);
    const float turn = 2.356194f * static_cast<float>(++stuckTries_);
    unstickDirection_ = StickFor(
        {d.x * std::cos(turn) - d.z * std::sin(turn), 0, d.x * std::sin(turn) + d.z * std::cos(turn)});
    unstickUntil_ = frame_ + kUnstickFrames;
    lastProgressFrame_ = frame_;
    lastProgressPosition_ = from;
  }
  if (!map_.baked()) {
    map_.Bake(walkerLayer_);
    bakeFrame_ = frame_;
  }
  if (frame_ - pathFrame_ >= kRepathFrames || Flat(to, pathGoal_) > 1.0f) {
    pathFrame_ = frame_;
    pathGoal_ = to;
    bool complete = false;
    path_ = map_.Path(from, to, &complete);
    // No way through: a door may have opened since the bake (doors swing open after an arena is won).
    if (!complete && frame_ - bakeFrame_ > kRebakeFrames) map_.Clear();
  }
  // Corners passed or under the feet are dropped.
  while (!path_.empty() && Flat(from, path_.front()) < 1.0f) path_.erase(path_.begin());
}

void ScriptedPlayer::NoteStage() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.totalGame->hasLocation()) return;
  const int stage = contexts.totalGame->location()->stage;
  if (stage != stage_) {
    if (!record_.stages.empty()) {
      record_.stages.back().reachedFinish = stage > stage_;
      EndStage();
      // The stage number moves on before the old stage is torn down: its arenas are not the new one's.
      GameEntity* player = PlayField::Player(contexts);
      oldStagePlayerId_ = player && player->hasId() ? player->id()->value : -1;
    }
    record_.stages.push_back({stage});
    stage_ = stage;
    path_.clear();
    map_.Clear();
    standsLookedAt_ = 0;
    ignoredPickups_.clear();
    pickupsSeen_.clear();
  }
  if (oldStagePlayerId_) {
    GameEntity* player = PlayField::Player(contexts);
    if (player && player->hasId() && player->id()->value != *oldStagePlayerId_) oldStagePlayerId_.reset();
  }
  if (!oldStagePlayerId_) {
    NoteArenas(contexts, record_.stages.back());
    if (GameEntity* player = PlayField::Player(contexts); player && player->hasHealth())
      record_.stages.back().healthLeft = std::max(0.0f, player->health()->value / player->health()->maxValue);
  }
  if (contexts.game->isBossKilled()) record_.bossKilled = true;
  record_.taken = watch_.takings();
  if (contexts.totalGame->hasAllRewards())
    record_.crystalsSeen = std::max(record_.crystalsSeen, contexts.totalGame->allRewards()->crystals);
  if (GameEntity* player = PlayField::Player(contexts);
      !player && !contexts.game->GetGroup(GameMatcher::Player()).GetEntities().empty()) {
    record_.died = true;
    record_.stages.back().healthLeft = 0;
  }
}

void ScriptedPlayer::NoteArenas(Contexts& contexts, StageRecord& now) {
  int arenas = 0, entered = 0, won = 0;
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::Arena()).GetEntities()) {
    ++arenas;
    if (e->isArenaActivated() || e->isArenaWon()) ++entered;
    if (e->isArenaWon()) ++won;
  }
  // Doors open and close with the arenas: the map of the stage as it stands now.
  if (entered + won != arenaState_) {
    arenaState_ = entered + won;
    map_.Clear();
    path_.clear();
  }
  now.arenas = std::max(now.arenas, arenas);
  now.arenasEntered = std::max(now.arenasEntered, entered);
  now.arenasWon = std::max(now.arenasWon, won);
}

void ScriptedPlayer::EndStage() {
  ++stagesEnded_;
  lastEndedStage_ = stage_;
}

void ScriptedPlayer::NoteResult(const SceneObject& window) {
  record_.resultShown = true;
  if (const auto* result = window.GetComponent<GUIResultWindow>()) {
    record_.resultLines.clear();
    for (const quarnel::ui::Label* line : {result->moneyEarnedTxt, result->crystalsTxt, result->expEarnedTxt,
                                           result->enemiesKilledTxt, result->stagesPassedTxt})
      record_.resultLines.push_back(line ? line->text() : "(no line)");
  }
  runs_.back() = record_;
}

void ScriptedPlayer::Sturdier(GameEntity& player) {
  // The run carries the hero's health on from stage to stage: only its first stage's hero is made sturdier.
  if (options_.healthFactor <= 1 || record_.stages.size() != 1 || !player.hasId() || !player.hasHealth())
    return;
  if (player.id()->value == sturdyPlayerId_) return;
  sturdyPlayerId_ = player.id()->value;
  const float most = player.health()->maxValue * options_.healthFactor;
  player.ReplaceHealth(most, most);
}

void ScriptedPlayer::Click(SceneObject& object) {
  const Vector2 at = PlayField::ScreenCentre(object);
  session_.engine().input().QueuePointerDown(0, at);
  releasePointerAt_ = at;
  nextClickFrame_ = frame_ + kClickGap;
}

void ScriptedPlayer::Sticks(Vector2 move, Vector2 aim) {
  Input& input = session_.engine().input();
  input.QueueGamepadAxis(kPad, GamepadAxis::LeftX, move.x);
  input.QueueGamepadAxis(kPad, GamepadAxis::LeftY, move.y);
  input.QueueGamepadAxis(kPad, GamepadAxis::RightX, aim.x);
  input.QueueGamepadAxis(kPad, GamepadAxis::RightY, aim.y);
}

Vector2 ScriptedPlayer::StickFor(Vector3 groundDirection) const {
  GlobalController* root = GlobalController::current();
  if (!root || !root->services().controlls) return {groundDirection.x, groundDirection.z};
  return StickForGround(*root->services().controlls, {groundDirection.x, groundDirection.z});
}

}  // namespace quarnel::e2e
