/*
 * Rewarded videos are requested through the ads wrapper, and the answers wait in a queue until a
 * test pumps it. That makes the time between request and answer visible: the request is open,
 * further ones are refused, and no reward has been paid. Each test then checks who gets paid once
 * the answer arrives.
 */
#include "platform/backends/LocalVideoService.h"
#include "services/AdsWrapper.h"
#include "tests/services/ServicesFixture.h"

using quarnel::backends::VideoResult;

namespace {

class AdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ads = &AdsWrapper::CreateFor(videos);
  }
  void TearDown() override {
    // The wrapper was created over the fixture's video service, so it is reset while that service
    // still exists.
    AdsWrapper::Reset();
    ServicesTest::TearDown();
  }
  // Three pumps are enough for every answer scripted in these tests.
  void Pump(int n = 3) {
    for (int i = 0; i < n; ++i) queue.Pump();
  }

  quarnel::backends::ResultQueue queue;
  quarnel::backends::LocalVideoService videos{queue};
  AdsWrapper* ads = nullptr;
};

struct ResultCase {
  const char* name;
  VideoResult result;
  int paid;
};

class AdsResultTest : public AdsTest, public testing::WithParamInterface<ResultCase> {};

}  // namespace

// The reward must not run inside ShowReward, so the counter is still 0 right after the call.
// Whatever the result, the request ends and a new video is available; the result decides just
// whether the counter reaches 1.
TEST_P(AdsResultTest, OnlyAFinishedVideoPaysAndTheRequestEnds) {
  const ResultCase& c = GetParam();
  videos.PushResult(c.result, 1);
  int paid = 0;
  ASSERT_TRUE(ads->HasVideo());
  EXPECT_TRUE(ads->ShowReward([&] { ++paid; }));
  EXPECT_EQ(paid, 0) << "never inside the call";
  EXPECT_TRUE(ads->IsShowing());
  Pump();
  EXPECT_EQ(paid, c.paid);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_TRUE(ads->HasVideo());
  EXPECT_EQ(videos.script().calls().front(), "initialize(test-game)");
}

INSTANTIATE_TEST_SUITE_P(Results, AdsResultTest,
                         testing::Values(ResultCase{"finished", VideoResult::Finished, 1},
                                         ResultCase{"skipped", VideoResult::Skipped, 0},
                                         ResultCase{"failed", VideoResult::Failed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ASecondRequestBeforeTheFirstAnswersIsRefusedAndTheFirstIsPaidOnce) {
  videos.PushResult(VideoResult::Finished, 2);
  std::vector<std::string> paid;
  EXPECT_TRUE(ads->ShowReward([&] { paid.push_back("first"); }));
  EXPECT_FALSE(ads->HasVideo());
  // The refused callback is dropped, not queued: "second" never shows up in the list, even after
  // the first request has ended.
  EXPECT_FALSE(ads->ShowReward([&] { paid.push_back("second"); }));
  Pump();
  EXPECT_EQ(paid, std::vector<std::string>{"first"});
  // A later finished video pays only its own request.
  EXPECT_TRUE(ads->ShowReward([&] { paid.push_back("third"); }));
  Pump();
  EXPECT_EQ(paid, (std::vector<std::string>{"first", "third"}));
}

TEST_F(AdsTest, NoVideoReadyAndAWindowGoneBeforeTheEnd) {
  videos.SetReady("rewardedVideo", false);
  int paid = 0;
  EXPECT_FALSE(ads->HasVideo());
  EXPECT_FALSE(ads->ShowReward([&] { ++paid; }));
  EXPECT_FALSE(ads->IsShowing());
  videos.SetReady("rewardedVideo", true);
  bool windowOpen = true;
  // The second callback tells whether the requesting window is still there. It is true at the
  // request and false before the answer, so the reward is withheld, but the request still has to
  // end or later videos would be blocked.
  ads->ShowReward([&] { ++paid; }, [&] { return windowOpen; });
  windowOpen = false;
  Pump();
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(ads->IsShowing());
}
