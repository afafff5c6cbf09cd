#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace quarnel::ui {
class RectTransform;
}

// A vertical scroller with inertia. The content's anchored y is the scroll distance, from 0 (top) to the
// range; a drag moves it directly, a release hands the averaged movement (always over offsetsAveraged)
// to an inertia that loses `decelration` per frame, truncated to whole canvas units.
class Scroll final : public quarnel::Behaviour,
                     public quarnel::ui::IPointerDownHandler,
                     public quarnel::ui::IDragHandler,
                     public quarnel::ui::IPointerUpHandler,
                     public quarnel::ui::IScrollHandler {
 public:
  using OnValueChanged = quarnel::ui::Listeners<>;

  // How far the content can scroll, in canvas units: content height minus viewport height, at least 0.
  float range() const;
  // 1 at the top, 0 at the bottom (0 when nothing scrolls). Setting clamps to 0..1 and tells the listeners
  // when the position changed.
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float value);

  // The pointer steps in canvas units (the event handlers convert screen pixels first).
  void Press(quarnel::Vector2 position);
  void Drag(quarnel::Vector2 position);
  void Release(quarnel::Vector2 position);
  void Wheel(quarnel::Vector2 delta);
  // The per-frame step: size changes, inertia, then the pending move.
  void Step();
  // Moves the content by `delta` canvas units within 0..range and tells the listeners.
  void OffsetContent(float delta);

  // The inertia, in canvas units per frame.
  float velocity() const { return _velocity; }
  OnValueChanged& onValueChanged() { return _onValueChanged; }

  quarnel::ui::RectTransform* viewport = nullptr;
  quarnel::ui::RectTransform* content = nullptr;
  int offsetsAveraged = 4;
  float decelration = 0.135f;
  float scrollSensitivity = 1;

  void OnPointerDown(const quarnel::ui::PointerEventData& data) override;
  void OnDrag(const quarnel::ui::PointerEventData& data) override;
  void OnPointerUp(const quarnel::ui::PointerEventData& data) override;
  void OnScroll(const quarnel::ui::PointerEventData& data) override;

 protected:
  void Awake() override;
  void LateUpdate() override { Step(); }

 private:
  quarnel::Vector2 ToCanvas(quarnel::Vector2 screen) const;
  void Record(quarnel::Vector2 position);
  void PushOffset(float movement);
  float ContentY() const;

  quarnel::ui::RectTransform* _canvasRect = nullptr;
  quarnel::ui::Rect _viewportOld{};
  quarnel::ui::Rect _contentOld{};
  std::vector<quarnel::Vector2> _dragCoordinates;
  std::vector<float> _offsets;
  float _offset = 0;
  float _velocity = 0;
  bool _changesMade = false;
  OnValueChanged _onValueChanged;
};
