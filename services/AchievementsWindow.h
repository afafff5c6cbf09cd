#pragma once

#include <functional>
#include <vector>

#include "platform/backends/GamesService.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class Label;
}  // namespace quarnel::ui

// The games service's achievement list on a desktop: one line per achievement with its progress, and a
// close button. Opened where the game shows the service's achievements screen.
class AchievementsWindow final : public quarnel::Behaviour {
 public:
  // Opens the window (made on first use) with the achievements as they stand now.
  static AchievementsWindow& Open(const std::vector<quarnel::backends::AchievementState>& achievements);
  // The open window, or null before the first Open and after it is destroyed; owned by its overlay canvas.
  static AchievementsWindow* current();

  // "id  12 / 50", or "id  unlocked".
  static std::string LineOf(const quarnel::backends::AchievementState& achievement);
  // Twelve lines made in Awake; achievements past the twelfth are not shown, unused lines are empty.
  const std::vector<quarnel::ui::Label*>& lines() const { return lines_; }
  // Hides the window; it stays made for the next Open.
  quarnel::ui::Button* closeButton() const { return close_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Fill(const std::vector<quarnel::backends::AchievementState>& achievements);

  std::vector<quarnel::ui::Label*> lines_;
  quarnel::ui::Button* close_ = nullptr;
};
