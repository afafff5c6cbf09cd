#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class Label;
}  // namespace quarnel::ui

// The console's command page: its button runs the command typed into commandText.
class CommandButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Label* commandText = nullptr;
  quarnel::ui::Button* button = nullptr;  // bound to Command

  // Only in developer mode.
  void Command();

 protected:
  void Start() override;
};
