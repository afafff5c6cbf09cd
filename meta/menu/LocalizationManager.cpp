#include "meta/menu/LocalizationManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/locale/Localization.h"
#include "runtime/core/ContentCatalogue.h"

namespace {
bool loaded = false;
}  // namespace

void LocalizationManager::EnsureLoaded() {
  if (loaded) return;
  auto& table = quarnel::locale::Localization::Shared();
  const quarnel::TextAsset* text = ContentCatalogue::current().resources().LoadText("Localization/Texts");
  if (!text) {
    quarnel::Log::Error("Localization/Texts is missing: texts show their keys");
    return;
  }
  try {
    table.Load(text->text, text->path);
    loaded = true;
    // Labels shown before the table arrived catch up through the change notification.
    table.ChangeLanguage(table.DefaultLanguage().code);
  } catch (const std::exception& e) {
    quarnel::Log::Exception(e, "LocalizationManager");
  }
}
