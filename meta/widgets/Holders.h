#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace quarnel::ui

// Interface parts other behaviours fill: the HUD level caption.
class GUIShowTextField final : public quarnel::Behaviour {
 public:
  quarnel::ui::Label* text = nullptr;
};

// One reward threshold of the daily window.
class GUISliderHandler final : public quarnel::Behaviour {
 public:
  quarnel::ui::Slider* handler = nullptr;
  quarnel::ui::Image* image = nullptr;
  quarnel::ui::Label* text = nullptr;
  quarnel::ui::Button* btn = nullptr;
  quarnel::SceneObject* checkMark = nullptr;
};
