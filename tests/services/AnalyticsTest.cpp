/*
 * Game state changes go in, and the lines that reach a local analytics sink come out as JSON. The
 * fixture initialises the systems and pumps the queue once, so the sink is ready before a test's
 * first frame. The tests cover how a run ended, which purchases are named, and when a return to
 * the foreground is reported.
 */
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/backends/LocalAnalyticsSink.h"
#include "services/AnalyticsSystems.h"
#include "tests/services/ServicesFixture.h"

namespace {

class AnalyticsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // These are the numbers in the expected lines: Location is 2 and Stage is 3.
    contexts.totalGame->SetLocation(2, 3);
    feature = std::make_unique<AnalyticsFeature>(contexts, sink);
    feature->Initialize();
    queue.Pump();
  }

  void Frame() {
    feature->Execute();
    feature->Cleanup();
  }

  std::vector<std::string> Sent() const { return sink.lines(); }

  Contexts contexts;
  quarnel::backends::ResultQueue queue;
  quarnel::backends::LocalAnalyticsSink sink{queue, {}};
  std::unique_ptr<AnalyticsFeature> feature;
};

struct RunEndCase {
  const char* name;
  bool bossKilled;
  int players;  // 0: none, 1: one
  bool playerDead;
  std::vector<std::string> expected;
};

class RunEndTest : public AnalyticsTest, public testing::WithParamInterface<RunEndCase> {};

}  // namespace

// A killed boss decides first, so a player who is dead at that moment still gets Level_Won.
// Without a boss kill, a dead player gives Level_Lose, and a living or absent player sends
// nothing.
TEST_P(RunEndTest, SendsTheRunEventThatFits) {
  const RunEndCase& c = GetParam();
  if (c.players == 1) {
    GameEntity* player = contexts.game->CreateEntity();
    player->isPlayer(true);
    if (c.playerDead) player->AddDead(0);
  }
  if (c.bossKilled) contexts.game->isBossKilled(true);
  contexts.game->isFinishGame(true);
  Frame();
  EXPECT_EQ(Sent(), c.expected);
  // Sending marks the event entities for destruction but does not remove them here, so they can
  // still be inspected. In the cases that send nothing, the loop may have nothing to check.
  for (GlobalEntity* e : contexts.global->GetGroup(GlobalMatcher::AnalyticsEvent()).GetEntities())
    EXPECT_TRUE(e->isDestroyEntity()) << "event entities are destroyed after sending";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunEndTest,
    testing::Values(
        RunEndCase{"won", true, 1, false, {R"({"event":"Level_Won","parameters":{"Location":2}})"}},
        RunEndCase{"wonWhileDead", true, 1, true, {R"({"event":"Level_Won","parameters":{"Location":2}})"}},
        RunEndCase{
            "lost", false, 1, true, {R"({"event":"Level_Lose","parameters":{"Location":2,"Stage":3}})"}},
        RunEndCase{"leftFromPause", false, 1, false, {}}, RunEndCase{"noPlayer", false, 0, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, PurchasesOfNamedKindsAreSentOnEveryReplace) {
  // The value is 10 plus the type, which ties each line to its purchase: type 3 gives Chest with
  // 13. Types 6 and -1 have no name and leave no line. A frame after each replace keeps one
  // purchase from overwriting the next.
  for (int type : {0, 1, 2, 3, 4, 6, -1}) {
    contexts.global->ReplaceBoughtShop(type, 10 + type);
    Frame();
  }
  // This repeats an earlier purchase exactly, and it must be sent again, since two equal purchases
  // are still two.
  contexts.global->ReplaceBoughtShop(1, 11);
  Frame();
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{R"({"event":"Buy Shop","parameters":{"Type":"Weapon","Value":10}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Gold","Value":11}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Hero","Value":12}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Chest","Value":13}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Prem","Value":14}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Gold","Value":11}})"}));
}

// The test builds its own sink because the fixture's is already initialised. Of the three unpaused
// frames, the first comes too early and is dropped, not made up for later. The last two each
// count, even though the status is false both times, which gives 2.
TEST_F(AnalyticsTest, AReturnToTheForegroundIsReportedOnlyOnceTheSinkIsInitialised) {
  quarnel::backends::ResultQueue slowQueue;
  quarnel::backends::LocalAnalyticsSink slow(slowQueue, {});
  // The answer is scripted before Initialize, so that the sink is still waiting for it during the
  // first frame.
  slow.script().Set("initialize", {quarnel::backends::ServiceStatus::Success, "", 1});
  Contexts own;
  AnalyticsFeature analytics(own, slow);
  analytics.Initialize();
  const auto frame = [&](bool paused) {
    own.global->ReplacePauseStatus(paused);
    analytics.Execute();
    analytics.Cleanup();
    slowQueue.Pump();
  };
  frame(false);  // not initialised yet
  frame(true);   // initialised at the end of this frame
  frame(false);
  frame(false);
  EXPECT_EQ(slow.activations(), 2);
}
