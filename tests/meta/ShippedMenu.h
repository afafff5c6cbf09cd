#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/EngineHarness.h"

// The shipped menu scene with the whole global start-up over a headless engine, on a fixed UTC day. The
// data folder outlives Restart, so what the game stored comes back as after a real restart.
class ShippedMenu : public ::testing::Test {
 protected:
  ShippedMenu();

  // A new engine over the same folders, then the menu: the start-up reads the stored progress again.
  void Launch();
  // Lets the end-of-frame store write happen, then launches again (as after the process died).
  void Restart();
  // Quits as a player does (quitting writes the store), then launches again.
  void QuitAndLaunch() {
    h.Quit();
    Launch();
  }

  GlobalContext& global() { return *Contexts::sharedInstance().global; }
  UiContext& ui() { return *Contexts::sharedInstance().ui; }

  // The object at a path of names from a scene root ("MenuCanvas/ShopPage"); fails the test when absent.
  quarnel::SceneObject& At(const std::string& path);
  // Clicks a page button of the main page and waits for the page to show.
  void OpenPage(const std::string& button);
  void Step(int frames = 1) { h.Step(frames); }

  quarnel::testing::EngineHarness h;
};
