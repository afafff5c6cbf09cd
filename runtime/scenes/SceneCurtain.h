#pragma once

#include <functional>

// The full-screen loading curtain that scene changes hide behind. The menus install the real one; until
// then a stand-in calls back at once and says once that there is no curtain.
class ISceneCurtain {
 public:
  virtual ~ISceneCurtain() = default;
  // show: fade in (from clear) and stay; else fade out and switch off. onComplete (may be empty) runs at the
  // end of the fade.
  virtual void SetPreloader(bool show, std::function<void()> onComplete) = 0;
};

struct SceneCurtain {
  static ISceneCurtain& Get();
  // Null restores the stand-in. Not owned.
  static void Install(ISceneCurtain* curtain);
};
