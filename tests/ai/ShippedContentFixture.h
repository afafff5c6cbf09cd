#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "runtime/core/Services.h"
#include "tests/support/EngineHarness.h"

// The shipped content over a headless engine with every type its templates use, the shared contexts emptied
// and the enemies catalogue loaded anew; objects bound as the arenas bind them.
class ShippedContent : public ::testing::Test {
 protected:
  ShippedContent();
  ~ShippedContent() override;

  Contexts& contexts() { return Contexts::sharedInstance(); }
  // The template at `path`, made and bound to a new Game entity; null (and a failure) when it cannot be.
  GameEntity* Bind(const std::string& path);

  quarnel::testing::EngineHarness h;
  Services services;
};
