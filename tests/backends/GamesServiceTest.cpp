/*
 * Exercises the local games service through sign-in, achievements and saved games, with its data
 * kept in a temporary folder. Answers arrive only when the shared queue is pumped, so the
 * fixture's helpers start an operation, pump once and hand back what the callback received. A test
 * makes a service, signs in, asks for the saved game client, then opens, commits and reads through
 * it. Services made within one test share the folder, which is how a second one stands for the
 * next start of the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backends/LocalGamesService.h"
#include "tests/backends/TempFolder.h"

using namespace quarnel::backends;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

class GamesServiceFixture : public testing::Test {
 protected:
  GamesServiceConfig Config() {
    GamesServiceConfig config;
    config.achievementTargets = {{"legend", 1}, {"kills50", 50}, {"boss2", 2}};
    return config;
  }

  // With a pointer, the clock reads through it at each call, so a test moves time by assigning to
  // its own variable, which must outlive the service. Without one, an empty function is handed
  // over. Configure runs before the service is returned, so the achievement targets are known from
  // the first call on.
  std::unique_ptr<LocalGamesService> Make(std::int64_t* now = nullptr) {
    auto clock =
        now ? std::function<std::int64_t()>([now] { return *now; }) : std::function<std::int64_t()>();
    auto games = std::make_unique<LocalGamesService>(queue, folder.path() / "services",
                                                     folder.path() / "cloud", clock);
    games->Configure(Config());
    return games;
  }

  // A failed ASSERT here returns from this helper only; the calling test still goes on to its next
  // line.
  void SignIn(LocalGamesService& games) {
    games.Authenticate(nullptr);
    queue.Pump();
    ASSERT_TRUE(games.IsSignedIn());
  }

  // The callback writes to locals by reference, so it has to run in the pump below, before they go
  // out of scope. An answer scripted with a delay would miss that pump, and the helper would
  // return null.
  MetadataPtr Open(ISavedGameClient& client, ServiceStatus* status = nullptr) {
    MetadataPtr opened;
    client.OpenWithAutomaticConflictResolution("QUARNELCLOUDSAVE", DataSource::CacheOrNetwork,
                                               ConflictStrategy::LongestPlayedTime,
                                               [&](ServiceStatus s, MetadataPtr m) {
                                                 if (status) *status = s;
                                                 opened = m;
                                               });
    queue.Pump();
    return opened;
  }

  // `from` is the copy the new data is based on. Passing the same metadata twice imitates two
  // devices that have not seen each other's write.
  MetadataPtr Commit(ISavedGameClient& client, MetadataPtr from, std::int64_t played, std::string_view data,
                     ServiceStatus* status = nullptr) {
    MetadataPtr committed;
    client.CommitUpdate(from, {played, "d", {}}, Bytes(data), [&](ServiceStatus s, MetadataPtr m) {
      if (status) *status = s;
      committed = m;
    });
    queue.Pump();
    return committed;
  }

  // A failed read comes back as the status name in angle brackets, such as "<INTERNAL_ERROR>", so
  // one string comparison covers both outcomes and shows the status when it fails.
  std::string Read(ISavedGameClient& client, MetadataPtr m) {
    std::string text;
    client.ReadBinaryData(m, [&](ServiceStatus s, std::vector<std::uint8_t> b) {
      text = s == ServiceStatus::Success ? std::string(b.begin(), b.end())
                                         : "<" + std::string(StatusName(s)) + ">";
    });
    queue.Pump();
    return text;
  }

  // Both members outlive the services, which are locals of the test bodies and work on this queue
  // and below this folder.
  TempFolder folder;
  ResultQueue queue;
};

}  // namespace

TEST_F(GamesServiceFixture, SignInFollowsTheScriptAndAnswersLater) {
  auto games = Make();
  // The trailing 1 is a delay: the answer sits out the first pump and comes with the second. The
  // entry serves one call, so the next Authenticate succeeds.
  games->script().Push("authenticate", {ServiceStatus::AuthenticationError, "no network", 1});
  std::vector<std::string> answers;
  auto record = [&](bool ok, std::string message) { answers.push_back((ok ? "ok:" : "fail:") + message); };
  games->Authenticate(record);
  queue.Pump();
  EXPECT_TRUE(answers.empty());
  queue.Pump();
  games->Authenticate(record);
  queue.Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"fail:no network", "ok:"}));
  EXPECT_TRUE(games->IsSignedIn());
  games->SignOut();
  EXPECT_FALSE(games->IsSignedIn());
  EXPECT_EQ(games->script().CallCount("authenticate"), 2);
}

TEST_F(GamesServiceFixture, AchievementsUnlockAtTheirTargetsAndAreKeptForTheNextStart) {
  {
    auto games = Make();
    SignIn(*games);
    games->Unlock("legend");
    games->Unlock("legend");
    // 30 + 30 is 60, past the target of 50; the steps stop at 50 and the achievement unlocks.
    // "boss2" gets 1 of 2 and stays locked.
    games->Increment("kills50", 30, nullptr);
    games->Increment("kills50", 30, nullptr);
    games->Increment("boss2", 1, nullptr);
    // Starts as Success so that a callback that never runs fails the check below.
    ServiceStatus unknown = ServiceStatus::Success;
    games->Increment("nobody", 1, [&](ServiceStatus s) { unknown = s; });
    queue.Pump();
    EXPECT_EQ(unknown, ServiceStatus::BadInputError);
  }
  // The first service is gone by now, so these values can only come from what it stored. Reading
  // them takes no sign-in.
  auto games = Make();
  std::map<std::string, std::pair<int, bool>> seen;
  for (const auto& a : games->Achievements()) seen[a.id] = {a.steps, a.unlocked};
  EXPECT_EQ(seen["legend"], std::make_pair(1, true));
  EXPECT_EQ(seen["kills50"], std::make_pair(50, true));
  EXPECT_EQ(seen["boss2"], std::make_pair(1, false));
  // count() rather than [], because [] would insert the missing id.
  EXPECT_EQ(seen.count("nobody"), 0u);
}

// Authenticate is never called here. The pump gives a late effect its chance to land before the
// steps are checked.
TEST_F(GamesServiceFixture, ReportsWhileSignedOutChangeNothing) {
  auto games = Make();
  games->Unlock("legend");
  games->Increment("kills50", 5, nullptr);
  queue.Pump();
  for (const auto& a : games->Achievements()) EXPECT_EQ(a.steps, 0) << a.id;
}

TEST_F(GamesServiceFixture, OpeningAMissingGameCreatesItEmpty) {
  auto games = Make();
  SignIn(*games);
  ISavedGameClient* client = games->SavedGameClient();
  ASSERT_NE(client, nullptr);
  // Starts as a failure, so Success can only have come from the callback.
  ServiceStatus status = ServiceStatus::InternalError;
  MetadataPtr opened = Open(*client, &status);
  EXPECT_EQ(status, ServiceStatus::Success);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(Read(*client, opened), "");
  EXPECT_EQ(opened->playedTime, 0);
}

// The copies are dated 2000 and 3000. The one with 500 played beats the later one with 200, so
// play time is compared first and the write time settles only a tie, as with the two commits of
// 600 at 4000 and 5000.
TEST_F(GamesServiceFixture, TheConflictRuleKeepsTheLongestPlayThenTheLatestWrite) {
  std::int64_t now = 1000;
  auto deviceA = Make(&now);
  SignIn(*deviceA);
  auto* client = deviceA->SavedGameClient();
  MetadataPtr base = Open(*client);
  // Two devices commit over the same copy without seeing each other.
  now = 2000;
  Commit(*client, base, 500, "long play");
  now = 3000;
  Commit(*client, base, 200, "short but later");
  // Counted before the next Open, because opening is what settles the conflict and drops the
  // loser.
  EXPECT_EQ(deviceA->savedGames().Copies("QUARNELCLOUDSAVE").size(), 2u);
  MetadataPtr opened = Open(*client);
  EXPECT_EQ(Read(*client, opened), "long play");
  EXPECT_EQ(deviceA->savedGames().Copies("QUARNELCLOUDSAVE").size(), 1u) << "the other copy is dropped";
  // Equal play: the later write wins.
  now = 4000;
  Commit(*client, opened, 600, "tie early");
  now = 5000;
  Commit(*client, opened, 600, "tie late");
  EXPECT_EQ(Read(*client, Open(*client)), "tie late");
}

// In strict mode a commit must start from the newest metadata. "one" makes `opened` stale, so the
// next commit from it is refused, while the metadata returned by "one" is accepted.
TEST_F(GamesServiceFixture, StrictCommitsRefuseStaleMetadataButAcceptTheCommittedOne) {
  auto games = Make();
  games->SetStrictCommits(true);
  SignIn(*games);
  auto* client = games->SavedGameClient();
  MetadataPtr opened = Open(*client);
  ServiceStatus status{};
  MetadataPtr next = Commit(*client, opened, 10, "one", &status);
  EXPECT_EQ(status, ServiceStatus::Success);
  Commit(*client, opened, 20, "stale", &status);
  EXPECT_EQ(status, ServiceStatus::ConflictError);
  Commit(*client, next, 30, "two", &status);
  EXPECT_EQ(status, ServiceStatus::Success);
  Commit(*client, nullptr, 40, "none", &status);
  EXPECT_EQ(status, ServiceStatus::BadInputError);
  // Had the commit without metadata been stored, its 40 would outrank the 30 of "two" here.
  EXPECT_EQ(Read(*client, Open(*client)), "two");
}

TEST_F(GamesServiceFixture, DamagedOrForeignFilesInTheCloudFolderAreIgnored) {
  auto games = Make();
  SignIn(*games);
  auto* client = games->SavedGameClient();
  Commit(*client, Open(*client), 10, "good");
  const auto dir = folder.path() / "cloud" / "QUARNELCLOUDSAVE";
  // Each temporary stream closes at the end of its statement, so the file is complete on disk
  // before the Open below scans the folder.
  std::ofstream(dir / "broken.json") << "{not json";
  std::ofstream(dir / "9999999999999-ffff.json") << R"({"playedTime": "lots"})";
  // The content is well formed and its 99999 would beat the 10 of "good", so this file has to be
  // passed over because of its name.
  std::ofstream(dir / "..json") << R"({"playedTime": 99999})";
  EXPECT_EQ(Read(*client, Open(*client)), "good");
}

TEST_F(GamesServiceFixture, ScriptedFailuresAndAMissingClient) {
  auto games = Make();
  SignIn(*games);
  // A scripted failure is used up by one call: the first request for the client gives null and the
  // second works. The same holds for "open" and "read" below.
  games->script().Push("savedGameClient", {ServiceStatus::InternalError});
  EXPECT_EQ(games->SavedGameClient(), nullptr);
  auto* client = games->SavedGameClient();
  games->script().Push("open", {ServiceStatus::Timeout});
  ServiceStatus status{};
  EXPECT_EQ(Open(*client, &status), nullptr);
  EXPECT_EQ(status, ServiceStatus::Timeout);
  MetadataPtr opened = Open(*client);
  games->script().Push("read", {ServiceStatus::InternalError});
  EXPECT_EQ(Read(*client, opened), "<INTERNAL_ERROR>");

  // Switching saved games off in the configuration withholds the client with no scripted failure,
  // even from a service that is already signed in.
  GamesServiceConfig noSaves;
  noSaves.savedGames = false;
  games->Configure(noSaves);
  EXPECT_EQ(games->SavedGameClient(), nullptr);
}
