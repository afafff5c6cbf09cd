/*
 * Runs whole applications without a window, from a scene file to the return value of Run, and
 * checks how a run ends: by Quit, by the frame limit, by a missing scene or by losing its window.
 * The fixture writes scenes to a temporary content folder; the engine creates the behaviours named
 * in them, and these report back through globals.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DisplayLoss.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// Globals, because the engine makes the behaviours from the scene and the test has no pointer to
// them. They have to be reset before each run.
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
    // The name must equal the "type" in the scene text below, as that is how the behaviour is
    // found.
    TypeRegistry::global().Register<QuitsOnThirdFrame>("QuitsOnThirdFrame");
    files.WriteContent(
        "Scenes/Start.json",
        R"({"kind":"scene","objects":[{"name":"Root","components":[{"type":"QuitsOnThirdFrame"}]}]})");
    g_updates = g_quits = 0;
  }
  // frames is an upper limit: a run asked to quit ends sooner.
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
  // Quit in the third Update ends the run, far below the limit of 100 frames.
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

// Changes a stored value every frame without saving it; on the third frame the window goes away.
std::function<void()> g_windowGoesAway;

class LosesItsWindowOnThirdFrame : public Behaviour {
 protected:
  void Update() override {
    // The stored number equals the count of updates, so the value found on disk tells which frame
    // was saved last.
    Engine::current().preferences().SetInt("frame", ++g_updates);
    if (g_updates == 3) g_windowGoesAway();
  }
  void OnApplicationQuit() override { ++g_quits; }
};

TEST_F(ApplicationTest, AWindowClosedOrLostEndsTheRunThroughTheQuitSave) {
  TypeRegistry::global().Register<LosesItsWindowOnThirdFrame>("LosesItsWindowOnThirdFrame");
  files.WriteContent(
      "Scenes/Lost.json",
      R"({"kind":"scene","objects":[{"name":"Root","components":[{"type":"LosesItsWindowOnThirdFrame"}]}]})");
  // Zeroes the event first, then sets the two fields used. The window byte matters only for
  // SDL_WINDOWEVENT; SDL_QUIT passes 0.
  auto event = [](Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    return e;
  };
  struct Case {
    const char* name;
    std::function<void(Application&)> goAway;
  };
  // The first two reach the application as SDL events, while the last is reported to
  // DisplayLossWatch without touching the application.
  const Case cases[] = {
      {"the window closed",
       [&](Application& app) { app.HandleEvent(event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE)); }},
      {"the desktop quits", [&](Application& app) { app.HandleEvent(event(SDL_QUIT, 0)); }},
      {"the display lost", [](Application&) { DisplayLossWatch::Report("a test"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_updates = g_quits = 0;
    // Preferences left by the case before would already hold 3 and let the last check pass without
    // any save. The folder has to go before the application is made.
    std::filesystem::remove_all(files.dataDir());
    Application app(Headless("Lost", 100));
    // Refers to this turn's application and case, so it is set anew before each Run.
    g_windowGoesAway = [&] { c.goAway(app); };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(g_updates, 3);  // no frame after it
    EXPECT_EQ(g_quits, 1);
    // Opens the file a second time instead of asking the application, which shows that the value
    // was written and not just held in memory.
    EXPECT_EQ(Preferences(files.dataDir() / "preferences.sqlite3").GetInt("frame"), 3);
  }
}

}  // namespace
}  // namespace quarnel::testing
