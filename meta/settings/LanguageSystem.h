#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/ContextsRoot.h"
#include "platform/ecs/Systems.h"
#include "platform/locale/DeviceLanguage.h"

struct Services;
namespace quarnel {
class Device;
}

// The language to start in: the saved code, else the device's English or Russian, else the table's
// default. An empty saved code counts as none.
std::string StartLanguage(const std::optional<std::string>& saved, quarnel::locale::DeviceLanguage device,
                          const std::string& defaultCode);

// Starts the game in the saved language or that of the services' device, and records every later change in
// the progress.
class LanguageSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::ITearDownSystem {
 public:
  LanguageSystem(Contexts& contexts, Services& services);
  void Initialize() override;
  void TearDown() override;

 private:
  quarnel::Device& _device;
  std::uint64_t _subscription = 0;
};
