#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel {
class Tween;
}
namespace quarnel::ui {
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace quarnel::ui

// Tab headers over a horizontally scrolled content: a tab turned on moves the content to its section
// (one tween at a time), and every frame the tab of the section the scroll has reached is lit silently.
class HeadingController final : public quarnel::Behaviour {
 public:
  // The lit section for a scroll distance: the first i (from 0, section 0 starting at 0) whose start is at
  // or past the distance, else the last.
  static int LitSection(float distance, std::span<const float> sectionStarts);

  std::vector<quarnel::ui::Toggle*> allToggles;
  std::vector<quarnel::ui::RectTransform*> objects;
  quarnel::ui::RectTransform* currentContent = nullptr;
  // Canvas units: a section is shown with the content at x = offset - the section's anchored x.
  float offset = 0;
  quarnel::ui::ToggleGroup* group = nullptr;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Tweens the content to the section, replacing a tween still running.
  void MoveTo(std::size_t section);

  std::shared_ptr<quarnel::Tween> _tween;
  std::vector<float> _starts;
};
