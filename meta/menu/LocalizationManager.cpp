#include "meta/menu/LocalizationManager.h"

#include <exception>
#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/locale/Localization.h"
#include "runtime/core/ContentCatalogue.h"

namespace {
// Marks the catalogue whose texts are in the shared table. Kept by the catalogue rather than the
// process, so a new game (a new engine, new content) loads its own texts instead of the last one's.
struct LoadedTexts {};
}  // namespace

void LocalizationManager::EnsureLoaded() {
  ContentCatalogue& catalogue = ContentCatalogue::current();
  if (catalogue.Find<LoadedTexts>()) return;
  auto& table = quarnel::locale::Localization::Shared();
  const quarnel::TextAsset* text = catalogue.resources().LoadText("Localization/Texts");
  if (!text) {
    quarnel::Log::Error("Localization/Texts is missing: texts show their keys");
    return;
  }
  try {
    table.Load(text->text, text->path);
    catalogue.Put(std::make_shared<LoadedTexts>());
    // Labels shown before the table arrived catch up through the change notification.
    table.ChangeLanguage(table.DefaultLanguage().code);
  } catch (const std::exception& e) {
    quarnel::Log::Exception(e, "LocalizationManager");
  }
}
