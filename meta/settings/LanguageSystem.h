#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/Contexts.h"
#include "platform/ecs/Systems.h"
#include "platform/locale/DeviceLanguage.h"

// The language to start in: the saved code, else the device's English or Russian, else the table's
// default. An empty saved code counts as none.
std::string StartLanguage(const std::optional<std::string>& saved, quarnel::locale::DeviceLanguage device,
                          const std::string& defaultCode);

// Starts the game in the saved or device language and records every later change in the progress.
class LanguageSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::ITearDownSystem {
 public:
  explicit LanguageSystem(Contexts& contexts);
  void Initialize() override;
  void TearDown() override;

 private:
  std::uint64_t _subscription = 0;
};
