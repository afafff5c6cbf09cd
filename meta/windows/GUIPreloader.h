#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "runtime/scenes/SceneCurtain.h"

namespace quarnel::ui {
class CanvasGroup;
}

// The loading curtain of the scene switch: one copy of "GUI/Preloader" for the whole run, kept across
// scene loads. Its fades run on real time, since a switch may start while the game time stands still.
class GUIPreloader final : public quarnel::Behaviour {
 public:
  ~GUIPreloader() override;
  // The copy, made on first use; null when the resource is missing.
  static GUIPreloader* Instance();

  // Fades the whole curtain in (set) or out over 1 s, then runs onComplete (may be empty) and leaves the
  // object active exactly when set.
  void SetPreloader(bool set, std::function<void()> onComplete);

  quarnel::ui::CanvasGroup* _canvasGroup = nullptr;
  quarnel::ui::CanvasGroup* _image = nullptr;

 protected:
  void OnEnable() override;

 private:
  // False once this preloader is destroyed; links its fades to its lifetime.
  std::function<bool()> Alive() const;

  static inline GUIPreloader* _instance = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The scene switch's curtain: forwards to GUIPreloader; without the resource the switch goes on at once.
class PreloaderCurtain final : public ISceneCurtain {
 public:
  void SetPreloader(bool show, std::function<void()> onComplete) override;
};
