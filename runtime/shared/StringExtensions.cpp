/*
 * Looks a text key up in the shared localization instance.
 */
#include "runtime/shared/StringExtensions.h"

#include "platform/locale/Localization.h"

std::string StringExtensions::Localize(std::string_view key) {
  return quarnel::locale::Localization::Shared().Text(key);
}
