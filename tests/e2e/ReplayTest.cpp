// A run is a function of its seed and its input: the scripted player plays the same seed twice in one
// process and the two runs match frame by frame, whatever day the machine's clock shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Random.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"

namespace quarnel::e2e {
namespace {

// Enough frames for the first stage's arenas to be fought through.
constexpr int kFrames = 3000;
constexpr std::time_t kSunday = 1798329600;                   // 2026-12-27 00:00 UTC
constexpr std::time_t kLateMonday = kSunday + 86400 + 86399;  // 2026-12-28 23:59:59 UTC

// What one frame of a run looks like from outside.
struct FrameState {
  float x = 0, z = 0, health = 0;
  int enemiesAlive = 0;
  int pickupsLying = 0;
  int stage = 0;
  int entities = 0;
  // A draw from a copy of the game's generator: equal generator states give equal draws.
  int nextDraw = 0;

  bool operator==(const FrameState&) const = default;
};

std::string Describe(const FrameState& s) {
  std::ostringstream out;
  out << "at (" << s.x << ", " << s.z << ") health " << s.health << ", enemies " << s.enemiesAlive
      << ", pickups " << s.pickupsLying << ", stage " << s.stage << ", entities " << s.entities
      << ", next draw " << s.nextDraw;
  return out.str();
}

FrameState Look() {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = *contexts.game;
  FrameState s;
  auto& players = game.GetGroup(GameMatcher::Player());
  if (players.count() == 1) {
    GameEntity* player = players.GetSingleEntity();
    if (player->hasPosition()) {
      s.x = player->position()->Value().x;
      s.z = player->position()->Value().z;
    }
    if (player->hasHealth()) s.health = player->health()->value;
  }
  s.enemiesAlive = game.GetGroup(ecs::AllOf(GameMatcher::AI()).NoneOf(GameMatcher::Dead())).count();
  s.pickupsLying = game.GetGroup(GameMatcher::RewardObj()).count();
  if (contexts.totalGame->hasLocation()) s.stage = contexts.totalGame->location()->stage;
  s.entities = static_cast<int>(game.count());
  Random copy = Random::global();
  s.nextDraw = copy.Range(0, 1 << 30);
  return s;
}

// Every engine the session starts reads `date` as today.
void PinDate(GameSession& session, std::time_t date) {
  session.engine().device().SetUtcClock([date] { return date; });
}

// The start of FullRun: a fresh player with `hero` opened on the day `made`, then a scripted run of
// kFrames frames on the day `played`.
std::vector<FrameState> Play(int hero, std::time_t made, std::time_t played) {
  SessionOptions options;
  options.seed = 11;
  GameSession session(options);
  PinDate(session, made);
  EXPECT_TRUE(session.OpenMenu());
  session.harness().Step(10);
  session.Restart();
  PinDate(session, made);
  Json json = Json::parse(session.StoredRecord("GameProgress"));
  Json& open = json["charListOpen"];
  while (static_cast<int>(open.size()) <= hero) open.push_back(false);
  open[static_cast<std::size_t>(hero)] = true;
  session.StoreRecord("GameProgress", json.dump());
  session.Restart();
  PinDate(session, played);
  EXPECT_TRUE(session.OpenMenu());
  PlayerOptions playerOptions;
  playerOptions.hero = hero;
  playerOptions.healthFactor = 8;
  ScriptedPlayer player(session, playerOptions);
  std::vector<FrameState> trace;
  for (int frame = 0; frame < kFrames && !player.done(); ++frame) {
    player.Step();
    trace.push_back(Look());
  }
  return trace;
}

void ExpectSameRun(const std::vector<FrameState>& first, const std::vector<FrameState>& second) {
  const std::size_t frames = std::min(first.size(), second.size());
  for (std::size_t frame = 0; frame < frames; ++frame)
    ASSERT_EQ(first[frame], second[frame])
        << "the runs part at frame " << frame << ":\n  first " << Describe(first[frame]) << "\n  second "
        << Describe(second[frame]);
  ASSERT_EQ(first.size(), second.size());
}

// The traces must show a run worth comparing: the hero hurt and enemies killed.
void ExpectRunPlayed(const std::vector<FrameState>& trace) {
  ASSERT_FALSE(trace.empty());
  int mostEnemies = 0, fewestAfter = 1 << 30;
  float mostHealth = 0, leastHealth = 1e30f;
  for (const FrameState& s : trace) {
    if (s.stage < 1) continue;
    mostEnemies = std::max(mostEnemies, s.enemiesAlive);
    fewestAfter = std::min(fewestAfter, s.enemiesAlive);
    if (s.health > 0) {
      mostHealth = std::max(mostHealth, s.health);
      leastHealth = std::min(leastHealth, s.health);
    }
  }
  EXPECT_GT(mostEnemies, fewestAfter) << "no enemy was killed";
  EXPECT_LT(leastHealth, mostHealth) << "the hero was never hurt";
}

class Replay : public ::testing::TestWithParam<int> {};

TEST_P(Replay, TheSameSeedPlaysTheSameRunTwiceInOneProcess) {
  const std::vector<FrameState> first = Play(GetParam(), kSunday, kSunday);
  ExpectRunPlayed(first);
  ExpectSameRun(first, Play(GetParam(), kSunday, kSunday));
}

TEST_P(Replay, ADifferentDayPlaysTheSameRun) {
  ExpectSameRun(Play(GetParam(), kSunday, kSunday), Play(GetParam(), kLateMonday, kLateMonday));
}

// The menu restocks the shop on a new day; the run after it is the same.
TEST_P(Replay, AProfileFromTheDayBeforePlaysTheSameRunAsOnTheDayItWasMade) {
  ExpectSameRun(Play(GetParam(), kSunday, kSunday), Play(GetParam(), kSunday, kLateMonday));
}

INSTANTIATE_TEST_SUITE_P(Heroes, Replay, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Ranged") : std::string("Melee");
                         });

}  // namespace
}  // namespace quarnel::e2e
