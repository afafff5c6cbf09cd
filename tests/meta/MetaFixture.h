#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/Services.h"
#include "tests/support/EngineHarness.h"

namespace quarnel {
class Animator;
}

// A headless engine with the interface, animator, tween and menu types registered, the shared contexts
// emptied, and two trees run in the frame order of the game: `global` in the update phase before
// `scene`, their cleanups and then `clean` in the late phase.
class MetaFixture : public ::testing::Test {
 protected:
  MetaFixture();
  ~MetaFixture() override;

  Contexts& contexts() { return Contexts::sharedInstance(); }
  GlobalContext& global() { return *contexts().global; }
  UiContext& ui() { return *contexts().ui; }
  // What a system under test is handed: the harness's engine (the one running now, also after a restart).
  Services& services() {
    services_.engine = &h.engine();
    return services_;
  }

  // Starts running the trees (initializes them once) from the next frame on.
  void RunTrees();
  void Step(int frames = 1) { h.Step(frames); }

  // An animator whose bool "Deactivate" hides it in `hideSeconds` of real time; the hidden state carries
  // the state behaviour `hiddenBehaviour`.
  quarnel::Animator& AddHideAnimator(quarnel::SceneObject& object, const std::string& hiddenBehaviour,
                                     float hideSeconds = 0.1f);

  quarnel::testing::EngineHarness h;
  std::shared_ptr<Feature> global_ = std::make_shared<Feature>();
  std::shared_ptr<Feature> scene = std::make_shared<Feature>();
  std::shared_ptr<Feature> clean = std::make_shared<Feature>();

 private:
  Services services_;
};
