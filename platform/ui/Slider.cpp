/*
 * Keeps a value within a range and shows it by moving the fill rectangle's right anchor; changes
 * of value, range or fill end in UpdateFill.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace quarnel::ui {

void Slider::Awake() {
  SetValue(value_);
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) value = minValue_;
  // std::clamp needs its bounds in order, while the range may run backwards: from 10 to 0, a value
  // of 4 fills (4 - 10) / -10 = 0.6.
  value_ = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  UpdateFill();
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  return span == 0 ? 0 : math::Clamp01((value_ - minValue_) / span);
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateFill();
}

void Slider::UpdateFill() {
  if (!fillRect_) return;
  fillRect_->SetAnchors({0, fillRect_->anchorMin().y}, {normalizedValue(), fillRect_->anchorMax().y});
}

}  // namespace quarnel::ui
