#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "tests/e2e/support/LevelMap.h"
#include "tests/e2e/support/RunRecord.h"
#include "tests/e2e/support/Takings.h"

class Contexts;
class GameEntity;

namespace quarnel {
class SceneObject;
}

namespace quarnel::e2e {

class GameSession;

struct PlayerOptions {
  int hero = 0;            // the hero to play
  float healthFactor = 1;  // the hero starts a run with this many times its health (carried on by the run)
  bool runAgain = false;   // back in the menu, press Play again (the soak)
  bool takeRevive =
      false;           // at the first death of a run, watch the video for the revive (later ones: refuse)
  bool fights = true;  // false: walks into the first arena and stands there without attacking
};

// A test player: reads the screen's state each frame and answers with the game's own input, a game
// controller for walking and aiming (the left stick along a navigation-mesh path, the right stick at the
// enemy it fights, which fires or, once in reach, swings) and mouse clicks on the interface's buttons. It
// chooses the hero, presses Play, clears every arena, picks up the loot, takes the boosters, walks to the
// finish, fights the boss, refuses a revive, closes the result window and is back in the menu.
class ScriptedPlayer {
 public:
  ScriptedPlayer(GameSession& session, PlayerOptions options);

  // Looks, queues this frame's input and runs one frame.
  void Step();
  // Back in the menu after a run (and not asked to run again).
  bool done() const { return record_.backInMenu && !options_.runAgain; }

  const RunRecord& record() const { return record_; }
  // Every finished run so far (the current one last while it plays).
  const std::vector<RunRecord>& runs() const { return runs_; }
  // Stages ended so far (the next one began, or the run ended), and the number of the last one.
  int stagesEnded() const { return stagesEnded_; }
  int lastEndedStage() const { return lastEndedStage_; }

 private:
  enum class Screen { Other, Menu, Play };

  void InMenu();
  // Through the hero page; true while it is busy with it.
  bool ChooseHero();
  void InPlay();
  bool AnswerWindows();
  // The enemy to fight: the nearest awake one, or for the melee hero the one it is after.
  GameEntity* Target(Contexts& contexts, Vector3 me) const;
  void Fight(GameEntity& player, GameEntity& enemy);
  // The left stick while fighting: the ranged hero keeps its distance, the melee hero closes in.
  Vector2 RangedMove(Vector3 me, Vector3 them);
  Vector2 MeleeMove(GameEntity& player, Vector3 me, Vector3 them);
  Vector3 Around(Vector3 towards) const;
  // Sideways to `towards`, changing sides every little while.
  Vector3 Strafe(Vector3 towards) const;
  // The left stick along the path to `to`.
  Vector2 PathStick(Vector3 from, Vector3 to);
  void Walk(GameEntity& player);
  void WalkTo(Vector3 from, Vector3 to);
  // The nearest booster still standing, else the finish.
  std::optional<Vector3> BoosterOrFinish(Vector3 me);
  void NoteStage();
  void NoteArenas(Contexts& contexts, StageRecord& now);
  void NoteResult(const SceneObject& window);
  void EndStage();
  void Sturdier(GameEntity& player);

  // Input.
  void Click(SceneObject& object);
  void Escape();
  void Sticks(Vector2 move, Vector2 aim);
  Vector2 StickFor(Vector3 groundDirection) const;

  GameSession& session_;
  PlayerOptions options_;
  TakingsWatch watch_;
  RunRecord record_;
  std::vector<RunRecord> runs_;
  std::uint64_t frame_ = 0;
  std::optional<Vector2> releasePointerAt_;
  std::uint64_t nextClickFrame_ = 0;
  bool releaseEscape_ = false;
  bool heroSettled_ = false;
  bool heroPageAsked_ = false;
  bool slotPicked_ = false;
  int stage_ = 0;
  int stagesEnded_ = 0;
  int lastEndedStage_ = 0;
  int sturdyPlayerId_ = -1;
  // The hero's id of the stage before (-1: none) while the new stage is not built yet; its arenas are not
  // counted meanwhile.
  std::optional<int> oldStagePlayerId_;
  // Path following.
  LevelMap map_;
  int walkerLayer_ = 0;
  int arenaState_ = -1;  // arenas entered plus won when the map was baked
  std::vector<Vector3> path_;
  Vector3 pathGoal_;
  std::uint64_t pathFrame_ = 0;
  std::uint64_t bakeFrame_ = 0;
  Vector3 lastProgressPosition_;
  std::uint64_t lastProgressFrame_ = 0;
  std::uint64_t unstickUntil_ = 0;
  Vector2 unstickDirection_;
  int stuckTries_ = 0;
  // The enemy being fought, its health when last hurt, and when.
  int fightTarget_ = -1;
  float fightHealth_ = 0;
  std::uint64_t lastHitFrame_ = 0;
  Vector3 lastTowards_{0, 0, 1};  // the last direction to the enemy fought
  // The last look for a booster or the finish, and what it found.
  std::uint64_t standsLookedAt_ = 0;
  std::optional<Vector3> stand_;
  // Pickups given up on (out of reach), and when each was first gone for.
  std::vector<int> ignoredPickups_;
  std::map<int, std::uint64_t> pickupsSeen_;
};

}  // namespace quarnel::e2e
