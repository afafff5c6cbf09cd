/*
 * Chooses the start language and then copies every language change into the progress until
 * TearDown. The order in Initialize matters: load the table, read the saved code, subscribe, and
 * only then switch.
 */
#include "meta/settings/LanguageSystem.h"

#include "meta/menu/LocalizationManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/locale/Localization.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"

std::string StartLanguage(const std::optional<std::string>& saved, quarnel::locale::DeviceLanguage device,
                          const std::string& defaultCode) {
  // Returned as it stands, without a check against the table's languages.
  if (saved && !saved->empty()) return *saved;
  const std::string code = quarnel::locale::SupportedCode(device);
  return code.empty() ? defaultCode : code;
}

LanguageSystem::LanguageSystem(Contexts& /*contexts*/, Services& services)
    : _device(services.engine->device()) {}

void LanguageSystem::Initialize() {
  // Loading switches the table to its default language. Done before the subscription, that switch
  // cannot overwrite the saved code.
  LocalizationManager::EnsureLoaded();
  auto& table = quarnel::locale::Localization::Shared();
  const std::optional<std::string> saved = SaveController::Instance().GameProgress.lang;
  _subscription = table.Subscribe(
      [&table] { SaveController::Instance().GameProgress.lang = table.CurrentLanguage().code; });
  const auto device = quarnel::locale::ClassifyDeviceLanguage(_device.systemLanguage());
  // The subscription is already in place, so the language picked here is recorded too.
  table.ChangeLanguage(StartLanguage(saved, device, table.DefaultLanguage().code));
}

void LanguageSystem::TearDown() {
  // 0 means no subscription, so a TearDown without Initialize, or a second one, does nothing.
  if (_subscription) quarnel::locale::Localization::Shared().Unsubscribe(_subscription);
  _subscription = 0;
}
