#pragma once

#include <string_view>

#include "platform/engine/Behaviour.h"

// Publishes its object's forward as the main light direction of the game's shaders.
class CustomLightDir final : public quarnel::Behaviour {
 public:
  static constexpr std::string_view id = "_CustomMainLightDir";

 protected:
  void Update() override;
};
