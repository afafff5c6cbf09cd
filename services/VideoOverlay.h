#pragma once

#include <functional>
#include <string>

#include "platform/backends/VideoService.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class Label;
}  // namespace quarnel::ui

// The rewarded video of a desktop: a full-screen overlay with a countdown and a skip button. Running out
// is Finished, the button is Skipped; an overlay destroyed while it plays (the application closing) is
// Failed. It counts real time, so it runs while game time is stopped.
class VideoOverlay final : public quarnel::Behaviour {
 public:
  // Shows the overlay for `seconds` of real time; `done` is called once with the outcome. While one plays a
  // second Begin is answered Failed at once.
  void Begin(float seconds, std::function<void(quarnel::backends::VideoResult)> done);
  bool playing() const { return static_cast<bool>(done_); }
  // Seconds of real time until Finished; the countdown shows them rounded up.
  float secondsLeft() const { return left_; }
  // Made in Awake; owned by the overlay's scene object.
  quarnel::ui::Button* skipButton() const { return skip_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void End(quarnel::backends::VideoResult result);
  void ShowCountdown();

  std::function<void(quarnel::backends::VideoResult)> done_;
  float left_ = 0;
  int shownSeconds_ = -1;
  quarnel::ui::Label* countdown_ = nullptr;
  quarnel::ui::Button* skip_ = nullptr;
};

// Plays each video on one overlay, made on first use for the current engine.
class VideoOverlayPresenter final : public quarnel::backends::IVideoPresenter {
 public:
  // Every video lasts `seconds` of real time.
  explicit VideoOverlayPresenter(float seconds) : seconds_(seconds) {}
  void Present(const std::string& placement,
               std::function<void(quarnel::backends::VideoResult)> done) override;
  // The overlay once made, or null; shared by all presenters and owned by its canvas, which survives
  // scene loads.
  VideoOverlay* overlay() const;

 private:
  float seconds_;
};
