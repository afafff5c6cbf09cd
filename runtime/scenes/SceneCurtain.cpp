#include "runtime/scenes/SceneCurtain.h"

#include "runtime/core/PendingSystem.h"

namespace {
class PendingCurtain final : public ISceneCurtain {
 public:
  void SetPreloader(bool /*show*/, std::function<void()> onComplete) override {
    LogNotBuiltOnce("GUIPreloader", "meta: scene changes run without the loading curtain");
    if (onComplete) onComplete();
  }
};

PendingCurtain pending;
ISceneCurtain* installed = nullptr;
}  // namespace

ISceneCurtain& SceneCurtain::Get() {
  return installed ? *installed : pending;
}
void SceneCurtain::Install(ISceneCurtain* curtain) {
  installed = curtain;
}
