#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class InputField;
class Label;
}  // namespace quarnel::ui

// The console's command page: its button, or Return in its entry, runs the command typed into commandText.
class CommandButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Label* commandText = nullptr;
  quarnel::ui::Button* button = nullptr;     // bound to Command
  quarnel::ui::InputField* entry = nullptr;  // types into commandText; its submit runs Command

  // Only in developer mode.
  void Command();

 protected:
  void Start() override;
};
