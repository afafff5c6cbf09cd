#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class Label;
}  // namespace quarnel::ui

// A button that opens a web address.
class LinkBtn final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  std::string url;

 protected:
  void Awake() override;
};

// Puts the text of a label on the clipboard.
class CopyText final : public quarnel::Behaviour {
 public:
  // Nothing without a label.
  void CopyToClip();

  quarnel::ui::Label* text = nullptr;
};
