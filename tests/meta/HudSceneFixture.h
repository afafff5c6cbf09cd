/*
 * Runs the shipped game inside a test so that its HUD can be inspected and compared with stored
 * pictures. Construction registers the types and features, installs a renderer and the UI at the
 * same 1280x720, and empties the shared contexts. A test then loads a scene, steps the harness,
 * reaches the canvas and the player through the accessors, and finishes with Shot or
 * ExpectNoErrors. The drawn flag, settled at construction, decides whether pictures are compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/UiComponents.h"
#include "levels/RegisterLevels.h"
#include "meta/RegisterMeta.h"
#include "meta/hud/CanvasObj.h"
#include "meta/windows/GUIWindowBase.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/meta/GoldenShot.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

// The seed is fixed because golden pictures need a repeatable stage.
inline quarnel::testing::HarnessOptions ShippedContent() {
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  options.seed = 11;
  return options;
}

// A stage of the shipped game with its HUD, drawn at 1280x720 when the machine has GL.
class HudScene : public ::testing::Test {
 protected:
  HudScene() : h(ShippedContent()) {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    GameRegistry& registry = GameRegistry::global();
    // The registry is process-wide and outlives each fixture, so one known name stands for the
    // whole set and keeps later tests from registering it twice.
    if (!registry.Has("ArenaFeature")) {
      RegisterLevels(registry);
      RegisterCombat(registry);
      RegisterAi(registry);
      RegisterAiArenaMembers(registry);
      RegisterMeta(registry);
    }
    auto& render = quarnel::render::RenderWorld::Of(h.engine());
    try {
      render.Install(h.engine(), {quarnel::render::DisplayMode::Headless, 1280, 720, false, false, "hud"});
      drawn = render.device()->hasGl();  // headless falls back to drawing nothing without a GL context
    } catch (const quarnel::Error&) {
      // drawn is still false here, so Shot takes its skipping path.
      render.Install(h.engine(), {quarnel::render::DisplayMode::None, 1280, 720});
    }
    quarnel::ui::UiSystem::Install(h.engine());
    quarnel::ui::UiSystem::Of(h.engine()).SetScreenSize({1280, 720});
    // The contexts are a singleton too; entities left by an earlier test would otherwise be found
    // by this one.
    Contexts::sharedInstance().Reset();
  }

  Contexts& contexts() { return Contexts::sharedInstance(); }
  CanvasObj& Canvas() {
    if (!contexts().ui->hasCanvas()) throw quarnel::Error("the HUD has no canvas");
    return *contexts().ui->canvas()->obj;
  }
  GameEntity* Player() {
    for (GameEntity* e : contexts().game->GetGroup(GameMatcher::Player()).GetEntities()) return e;
    throw quarnel::Error("no player");
  }
  // The screen against its golden with the given probes and the labels of every open window; skipped
  // without GL.
  void Shot(const std::string& name, std::vector<quarnel::testing::ImageProbe> probes = {}) {
    // Needs no pixels, so it comes before the GL check and also runs where nothing is drawn.
    for (const GUIWindowBase* window : quarnel::Objects::FindAllOfType<GUIWindowBase>())
      ExpectTogglesFrameTheirLabels(window->object());
    // The skip returns from Shot alone; the calling test carries on with its next line.
    if (!drawn) GTEST_SKIP() << "no GL here: the screen was not compared with " << name;
    for (const GUIWindowBase* window : quarnel::Objects::FindAllOfType<GUIWindowBase>())
      for (quarnel::testing::ImageProbe& probe : LabelProbes(window->object(), 1280, 720))
        probes.push_back(probe);
    ExpectScreenMatchesGolden(name, 1280, 720, probes);
  }
  void ExpectNoErrors() {
    for (const auto& m : h.log())
      EXPECT_FALSE(m.type == quarnel::LogType::Error || m.type == quarnel::LogType::Exception) << m.message;
  }

  quarnel::testing::EngineHarness h;
  bool drawn = false;
};
