#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerEvents.h"

class IActive;
namespace quarnel::ui {
class Image;
class Label;
}  // namespace quarnel::ui

// One stat of the weapon-stats widgets: its value, a marker against the equipped weapon (-1 lower, 0 equal,
// 1 higher; colours in that order) and a tooltip shown while the field is pressed.
class GUIStatField final : public quarnel::Behaviour,
                           public quarnel::ui::IPointerDownHandler,
                           public quarnel::ui::IPointerUpHandler {
 public:
  // The value label's text; empty without a label.
  std::string Text() const;
  void Text(const std::string& value);
  // The marker: shows the increase or decrease image and colours the value and icon with colors[type + 1]
  // (left as they are without that colour).
  void SetType(int type);
  int currentType() const { return _currentType; }

  void OnPointerDown(const quarnel::ui::PointerEventData& data) override;
  void OnPointerUp(const quarnel::ui::PointerEventData& data) override;

  std::string nameField;
  IActive* tooltip = nullptr;
  quarnel::ui::Label* txt = nullptr;
  quarnel::ui::Image* icoImage = nullptr;
  quarnel::ui::Image* increaseObj = nullptr;
  quarnel::ui::Image* decreaseObj = nullptr;
  std::vector<quarnel::Color> colors;

 private:
  int _currentType = 0;
};
