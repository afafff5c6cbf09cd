/*
 * Shows achievements in a single overlay window that is built once and then reused. Open creates
 * the window if there is none, fills its lines and makes it active, while the close button merely
 * deactivates it. Fill depends on the labels that Awake makes.
 */
#include "services/AchievementsWindow.h"

#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "services/DesktopUi.h"

namespace {
// Set by Open and cleared by OnDestroy. A window hidden by its close button stays here, so
// current() returns it as well.
AchievementsWindow* g_window = nullptr;
constexpr std::size_t kMaxLines = 12;
}  // namespace

AchievementsWindow& AchievementsWindow::Open(
    const std::vector<quarnel::backends::AchievementState>& achievements) {
  if (!g_window) {
    quarnel::ui::Canvas& canvas = DesktopUi::MakeOverlayCanvas("__AchievementsWindow", 29000);
    g_window = &canvas.object().AddComponent<AchievementsWindow>();
  }
  g_window->Fill(achievements);
  g_window->object().SetActive(true);
  return *g_window;
}

AchievementsWindow* AchievementsWindow::current() {
  return g_window;
}

std::string AchievementsWindow::LineOf(const quarnel::backends::AchievementState& a) {
  // The identifier doubles as the text key of the achievement's name.
  const std::string name = quarnel::locale::Localization::Shared().Text(a.id);
  // Once unlocked, the step count is left out, whatever its value.
  if (a.unlocked) return name + "  " + quarnel::locale::Localization::Shared().Text("Unlocked");
  return name + "  " + std::to_string(a.steps) + " / " + std::to_string(a.target);
}

void AchievementsWindow::Awake() {
  quarnel::SceneObject& root = object();
  DesktopUi::MakePanel("Backdrop", root, {0, 0}, {1, 1}, quarnel::Color{0, 0, 0, 0.6f});
  auto& panel = DesktopUi::MakePanel("Panel", root, {0.25f, 0.1f}, {0.75f, 0.9f},
                                     quarnel::Color{0.12f, 0.14f, 0.2f, 1});
  DesktopUi::MakeLabel("Title", panel.object(), {0, 0.86f}, {1, 0.98f},
                       quarnel::locale::Localization::Shared().Text("Achievements"), 40);
  for (std::size_t i = 0; i < kMaxLines; ++i) {
    const float top = 0.84f - 0.055f * static_cast<float>(i);
    auto& line = DesktopUi::MakeLabel("Line" + std::to_string(i), panel.object(), {0.06f, top - 0.05f},
                                      {0.94f, top}, "", 24);
    line.SetAlignment(quarnel::ui::TextAlignment::MiddleLeft);
    lines_.push_back(&line);
  }
  close_ = &DesktopUi::MakeButton("Close", panel.object(), {0.35f, 0.03f}, {0.65f, 0.11f}, "Close");
  close_->onClick().Add([this] { object().SetActive(false); });
}

void AchievementsWindow::Fill(const std::vector<quarnel::backends::AchievementState>& achievements) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->SetText(i < achievements.size() ? LineOf(achievements[i]) : "");
  }
}

void AchievementsWindow::OnDestroy() {
  if (g_window == this) g_window = nullptr;
}
