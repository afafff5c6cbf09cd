/*
 * Checks the result queue, then the video service and the analytics sink that answer through it.
 * Work posted to the queue runs only inside Pump, so callers never get an answer during their own
 * call. An answer with delay n sits out n pumps and runs in the one after, which is why the tests
 * pump a set number of times. The video tests also cover a presenter that decides when a video
 * ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backends/LocalAnalyticsSink.h"
#include "platform/backends/LocalVideoService.h"
#include "platform/backends/ResultQueue.h"
#include "tests/backends/TempFolder.h"

using namespace quarnel::backends;

TEST(ResultQueueTest, AnswersWaitForThePumpAndTheirDelay) {
  ResultQueue queue;
  std::vector<std::string> order;
  // Posted first but with a delay of 2, so it runs in the third pump, after both answers posted
  // later.
  queue.Post([&] { order.push_back("late"); }, 2);
  queue.Post([&] {
    order.push_back("first");
    // Work posted during a pump waits for the next one; otherwise an answer that keeps posting
    // could hold a single pump forever.
    queue.Post([&] { order.push_back("posted inside a pump"); });
  });
  EXPECT_TRUE(order.empty()) << "never inside the call";
  queue.Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  queue.Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "posted inside a pump"}));
  queue.Pump();
  EXPECT_EQ(order.back(), "late");
  EXPECT_EQ(queue.waiting(), 0u);
}

// Pump has to contain the exception: if it escaped, this test would fail and the second answer
// would not run.
TEST(ResultQueueTest, AThrowingAnswerDoesNotStopTheOthers) {
  ResultQueue queue;
  bool second = false;
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { second = true; });
  queue.Pump();
  EXPECT_TRUE(second);
}

// Without a scripted result the service decides for itself: Finished if it is initialised and the
// video is ready, Failed otherwise.
struct VideoCase {
  const char* name;
  bool initOk;
  bool ready;
  std::optional<VideoResult> scripted;
  VideoResult expected;
};

class VideoServiceTest : public testing::TestWithParam<VideoCase> {};

TEST_P(VideoServiceTest, ShowAnswersOnceAtAPump) {
  const VideoCase& c = GetParam();
  ResultQueue queue;
  LocalVideoService videos(queue);
  if (!c.initOk) videos.script().Set("initialize", {ServiceStatus::InternalError});
  videos.Initialize("game-id", false);
  videos.SetReady("rewardedVideo", c.ready);
  if (c.scripted) videos.PushResult(*c.scripted, 1);
  std::vector<VideoResult> results;
  videos.Show("rewardedVideo", [&](VideoResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  // The scripted result has a delay of 1 and arrives with the second pump. The third would expose
  // a callback that is called twice.
  for (int i = 0; i < 3; ++i) queue.Pump();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.expected);
  EXPECT_FALSE(videos.showing());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoServiceTest,
    testing::Values(VideoCase{"finishedByDefault", true, true, std::nullopt, VideoResult::Finished},
                    VideoCase{"skipped", true, true, VideoResult::Skipped, VideoResult::Skipped},
                    VideoCase{"failed", true, true, VideoResult::Failed, VideoResult::Failed},
                    VideoCase{"notReady", true, false, std::nullopt, VideoResult::Failed},
                    VideoCase{"initFailed", false, true, std::nullopt, VideoResult::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoServiceTest, ASecondShowWhileOnePlaysFailsAndThePresenterPaysOnce) {
  // Keeps the completion callback instead of calling it, which holds the video open for as long as
  // the test wants. It is declared before the service, which is given its address, and so outlives
  // it.
  struct HeldPresenter : IVideoPresenter {
    std::function<void(VideoResult)> done;
    void Present(const std::string&, std::function<void(VideoResult)> d) override { done = std::move(d); }
  } presenter;
  ResultQueue queue;
  LocalVideoService videos(queue);
  videos.Initialize("id", false);
  videos.SetPresenter(&presenter);
  std::vector<std::string> answers;
  videos.Show("rewardedVideo",
              [&](VideoResult r) { answers.push_back(std::string("1:") + VideoResultName(r)); });
  EXPECT_FALSE(videos.IsReady("rewardedVideo"));
  videos.Show("rewardedVideo",
              [&](VideoResult r) { answers.push_back(std::string("2:") + VideoResultName(r)); });
  // Only the refused second show has an answer by now; the first is still with the presenter.
  queue.Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"2:Failed"}));
  // The first call settles the show as Skipped. The later Finished is ignored, so one video cannot
  // pay twice, and the answer still waits for a pump.
  presenter.done(VideoResult::Skipped);
  presenter.done(VideoResult::Finished);
  queue.Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"2:Failed", "1:Skipped"}));
  EXPECT_TRUE(videos.IsReady("rewardedVideo"));
}

TEST(AnalyticsSinkTest, InitialisesAfterItsDelayAndWritesJsonLines) {
  TempFolder folder;
  ResultQueue queue;
  LocalAnalyticsSink sink(queue, folder.path() / "analytics.jsonl");
  // Delay 1: initialisation is still pending after the first pump and done after the second.
  sink.script().Set("initialize", {ServiceStatus::Success, "", 1});
  sink.Initialize();
  queue.Pump();
  EXPECT_FALSE(sink.IsInitialized());
  queue.Pump();
  EXPECT_TRUE(sink.IsInitialized());
  sink.LogEvent("Level_Lose", std::nullopt, {{"Location", 2}, {"Stage", 3}});
  sink.LogEvent("Buy Shop", std::nullopt, {{"Type", std::string("Gold \"x\"")}, {"Value", 5}});
  sink.ActivateApp();
  // The sink is still alive while the file is read, so its lines must reach the file as they are
  // logged, not at destruction. Quotes inside a value come out escaped, and the absent second
  // argument leaves no field.
  std::ifstream in(folder.path() / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines,
            (std::vector<std::string>{R"({"event":"Level_Lose","parameters":{"Location":2,"Stage":3}})",
                                      R"({"event":"Buy Shop","parameters":{"Type":"Gold \"x\"","Value":5}})",
                                      R"({"activation":1})"}));
}
