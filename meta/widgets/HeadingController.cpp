/*
 * Links tabs and scroll position in both directions: a toggle switched on tweens the content to
 * its section, and Update lights the toggle that matches the current position. Toggles and
 * sections are paired by index.
 */
#include "meta/widgets/HeadingController.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

int HeadingController::LitSection(float distance, std::span<const float> sectionStarts) {
  if (sectionStarts.empty()) return -1;
  std::size_t i = 0;
  // With starts 0, 300, 600 and distance 250, start goes from 0 to 300 and the loop stops at
  // section 1.
  float start = 0;
  while (start < distance && i + 1 < sectionStarts.size()) start = sectionStarts[++i];
  return static_cast<int>(i);
}

void HeadingController::Start() {
  for (std::size_t i = 0; i < allToggles.size(); ++i)
    if (allToggles[i])
      allToggles[i]->onValueChanged().Add([this, i](bool on) {
        if (on) MoveTo(i);
      });
}

void HeadingController::MoveTo(std::size_t section) {
  if (!currentContent || section >= objects.size() || !objects[section]) return;
  if (_tween) _tween->Kill();
  quarnel::ui::RectTransform* rect = currentContent;
  // With offset 20 and a section at x 300 the content goes to -280.
  const float target = offset - objects[section]->anchoredPosition().x;
  _tween = quarnel::tweens::Float([rect] { return rect->anchoredPosition().x; },
                                  [rect](float x) {
                                    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                                  },
                                  target, 0.5f);
}

void HeadingController::Update() {
  if (!currentContent || objects.empty()) return;
  _starts.resize(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i)
    _starts[i] = objects[i] ? objects[i]->anchoredPosition().x : 0;
  const int lit = LitSection(-currentContent->anchoredPosition().x, _starts);
  // A notifying call would run MoveTo and start a tween against the user's own scrolling.
  if (lit >= 0 && static_cast<std::size_t>(lit) < allToggles.size() && allToggles[lit])
    allToggles[lit]->SetIsOnWithoutNotify(true);
}

void HeadingController::OnDestroy() {
  // The tween's callbacks hold a raw pointer to the content, so it must not outlive this object.
  if (_tween) _tween->Kill();
}
