/*
 * Plays a timed video panel and reports one outcome for each request. The presenter makes the
 * overlay on first use and calls Begin, then Update counts down until time runs out, unless the
 * skip button or destruction ends it first. done_ doubles as the playing flag, so every ending
 * clears it before calling the callback.
 */
#include "services/VideoOverlay.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "services/DesktopUi.h"

using quarnel::backends::VideoResult;

namespace {
constexpr const char* kOverlayName = "__VideoOverlay";
VideoOverlay* g_overlay = nullptr;
}  // namespace

void VideoOverlay::Awake() {
  using DesktopUi::MakeLabel;
  quarnel::SceneObject& root = object();
  DesktopUi::MakePanel("Backdrop", root, {0, 0}, {1, 1}, quarnel::Color{0.03f, 0.04f, 0.07f, 0.96f});
  MakeLabel("Title", root, {0.1f, 0.62f}, {0.9f, 0.78f}, "Rewarded video", 44);
  countdown_ = &MakeLabel("Countdown", root, {0.3f, 0.42f}, {0.7f, 0.6f}, "", 72);
  skip_ = &DesktopUi::MakeButton("Skip", root, {0.4f, 0.2f}, {0.6f, 0.3f}, "Skip");
  skip_->onClick().Add([this] { End(VideoResult::Skipped); });
  root.SetActive(false);
}

void VideoOverlay::Begin(float seconds, std::function<void(VideoResult)> done) {
  if (done_) {  // one video at a time: the service never asks for two
    done(VideoResult::Failed);
    return;
  }
  done_ = std::move(done);
  left_ = seconds;
  // No countdown number is negative, so -1 forces ShowCountdown to write the text even when the
  // new video starts at the number last shown.
  shownSeconds_ = -1;
  ShowCountdown();
  object().SetActive(true);
}

void VideoOverlay::Update() {
  if (!done_) return;
  left_ -= quarnel::Time::unscaledDeltaTime();
  if (left_ <= 0) {
    End(VideoResult::Finished);
    return;
  }
  ShowCountdown();
}

void VideoOverlay::ShowCountdown() {
  // Rounded up, so 4.2 seconds left shows 5. The label is rewritten only when the whole number
  // changes.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, left_)));
  if (seconds == shownSeconds_ || !countdown_) return;
  shownSeconds_ = seconds;
  countdown_->SetText(std::to_string(seconds));
}

void VideoOverlay::End(VideoResult result) {
  if (!done_) return;
  // The callback is taken out and the overlay hidden before it is called, so it may start the next
  // video from inside. Hiding afterwards would hide that new video.
  auto done = std::move(done_);
  done_ = nullptr;
  object().SetActive(false);
  done(result);
}

void VideoOverlay::OnDestroy() {
  if (g_overlay == this) g_overlay = nullptr;
  if (done_) {
    auto done = std::move(done_);
    done_ = nullptr;
    done(VideoResult::Failed);
  }
}

VideoOverlay* VideoOverlayPresenter::overlay() const {
  return g_overlay;
}

void VideoOverlayPresenter::Present(const std::string&, std::function<void(VideoResult)> done) {
  if (!g_overlay) {
    quarnel::ui::Canvas& canvas = DesktopUi::MakeOverlayCanvas(kOverlayName, 30000);
    g_overlay = &canvas.object().AddComponent<VideoOverlay>();
  }
  g_overlay->Begin(seconds_, std::move(done));
}
