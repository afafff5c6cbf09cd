#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Objects.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

int g_updates = 0;
int g_quits = 0;

class QuitsOnThirdFrame : public Behaviour {
 protected:
  void Update() override {
    if (++g_updates == 3) Engine::current().Quit();
  }
  void OnApplicationQuit() override { ++g_quits; }
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::global().Register<QuitsOnThirdFrame>("QuitsOnThirdFrame");
    files.WriteContent(
        "Scenes/Start.json",
        R"({"kind":"scene","objects":[{"name":"Root","components":[{"type":"QuitsOnThirdFrame"}]}]})");
    g_updates = g_quits = 0;
  }
  ApplicationOptions Headless(std::string scene, int frames) {
    ApplicationOptions o;
    o.headless = true;
    o.frames = frames;
    o.contentDir = files.contentDir();
    o.dataDir = files.dataDir();
    o.scene = std::move(scene);
    return o;
  }
  EngineHarness files;  // only for its temporary folders and log capture
};

TEST_F(ApplicationTest, RunsHeadlessUntilQuitAndDeliversQuitOnce) {
  Application app(Headless("Start", 100));
  EXPECT_FALSE(app.hasWindow());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(g_updates, 3);
  EXPECT_EQ(g_quits, 1);
}

TEST_F(ApplicationTest, RunsTheGivenNumberOfFrames) {
  Application app(Headless("Start", 2));
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(g_updates, 1);  // the scene loads at the end of frame 1
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(ApplicationTest, AMissingFirstSceneStopsWithAnError) {
  Application app(Headless("Nowhere", 10));
  EXPECT_EQ(app.Run(), 1);
  EXPECT_TRUE(files.Logged(LogType::Error, "The first scene 'Nowhere' could not be loaded"));
}

}  // namespace
}  // namespace quarnel::testing
