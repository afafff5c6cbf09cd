#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {

class RectTransform;

// A bar showing a value between minValue and maxValue: the fill rectangle's anchors span the filled
// fraction of its parent, from the left.
class Slider final : public Behaviour {
 public:
  float value() const { return value_; }
  // Clamped to [minValue, maxValue].
  void SetValue(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  // 0..1 across the range (0 for an empty range).
  float normalizedValue() const;

  // Not owned; null shows no fill.
  void SetFillRect(RectTransform* fill);

 protected:
  void Awake() override;

 private:
  friend void RegisterUiTypes();
  void UpdateFill();

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  RectTransform* fillRect_ = nullptr;
};

}  // namespace quarnel::ui
