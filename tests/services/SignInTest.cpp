/*
 * Runs the wrapper's sign-in against a Device whose games service can be scripted to refuse. A
 * table of cases covers start-up: the preference left by the last attempt decides whether to try,
 * and the answer decides the login state, the event and the preference written back. A separate
 * test signs out and lets the achievements screen bring the login back. Answers reach the wrapper
 * only when Device::Frame pumps the queue.
 */
#include "tests/services/ServicesFixture.h"

namespace {

// An empty stored value means the preference was not set before start-up; an empty storedAfter
// means the key must still be absent at the end.
struct SignInCase {
  const char* name;
  std::optional<int> stored;  // the preference before start-up
  bool answerOk;
  bool expectSignInAttempt;
  std::optional<int> storedAfter;
};

class SignInTest : public ServicesTest, public testing::WithParamInterface<SignInCase> {};

}  // namespace

TEST_P(SignInTest, StartUpSignsInUnlessTheLastAttemptFailed) {
  const SignInCase& c = GetParam();
  Device device(folder.path(), folder.path() / "cloud");
  if (c.stored) device.preferences.SetInt(PlatformServicesWrapper::GP_CONNECTED, *c.stored);
  if (!c.answerOk)
    device.games.script().Set("authenticate", {quarnel::backends::ServiceStatus::AuthenticationError});
  auto wrapper = device.MakeWrapper();
  std::vector<bool> states;
  wrapper->OnChangeLoginState.Add([&](bool state) { states.push_back(state); });
  LogCapture log;
  wrapper->InitServices();
  wrapper->InitServices();  // once only
  device.Frame(*wrapper, 2);
  EXPECT_EQ(device.games.script().CallCount("authenticate"), c.expectSignInAttempt ? 1 : 0);
  EXPECT_EQ(wrapper->IsLoggedIn(), c.expectSignInAttempt && c.answerOk);
  // Follows the attempt, not its success: in failsNow the sign-in is refused and the flag must
  // still be true.
  EXPECT_EQ(wrapper->isAchievementsLoaded, c.expectSignInAttempt);
  if (c.expectSignInAttempt) {
    EXPECT_EQ(states, std::vector<bool>{c.answerOk});
    EXPECT_TRUE(log.Has(c.answerOk ? "User is connected:True" : "User is connected:False"));
  }
  if (c.storedAfter)
    EXPECT_EQ(device.preferences.GetInt(PlatformServicesWrapper::GP_CONNECTED), *c.storedAfter);
  else
    EXPECT_FALSE(device.preferences.HasKey(PlatformServicesWrapper::GP_CONNECTED));
}

// Only a stored 0 prevents the attempt: lastFailed makes no call and keeps its 0, though the
// service would have accepted. failsNow starts from 1, tries once, is refused and ends at 0, the
// value that lastFailed starts from.
INSTANTIATE_TEST_SUITE_P(Flows, SignInTest,
                         testing::Values(SignInCase{"firstStart", std::nullopt, true, true, 1},
                                         SignInCase{"lastSucceeded", 1, true, true, 1},
                                         SignInCase{"lastFailed", 0, true, false, 0},
                                         SignInCase{"failsNow", 1, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, SigningOutKeepsTheAutomaticSignInAndTheButtonSignsInAgain) {
  Device device(folder.path(), folder.path() / "cloud");
  auto wrapper = device.MakeWrapper();
  wrapper->InitServices();
  device.Frame(*wrapper);
  // Listening starts after the first sign-in has been answered, so the list holds just the
  // sign-out and the later sign-in: false, then true.
  std::vector<bool> states;
  wrapper->OnChangeLoginState.Add([&](bool state) { states.push_back(state); });
  wrapper->Disconnect();
  EXPECT_FALSE(wrapper->IsLoggedIn());
  // Signing out leaves the 1 in place, and as the lastSucceeded case shows, a start-up that finds
  // 1 signs in by itself.
  EXPECT_EQ(device.preferences.GetInt(PlatformServicesWrapper::GP_CONNECTED), 1);
  // The achievements screen signs in first when signed out.
  wrapper->ShowAchievements();
  EXPECT_EQ(device.games.script().CallCount("showAchievementsUI"), 1);
  device.Frame(*wrapper);
  EXPECT_TRUE(wrapper->IsLoggedIn());
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
}
