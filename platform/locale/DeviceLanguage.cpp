/*
 * Sorts a device's language tag by its primary part alone, ignoring region and encoding, and turns
 * the result into a supported code.
 */
#include "platform/locale/DeviceLanguage.h"

#include <cctype>

namespace quarnel::locale {

DeviceLanguage ClassifyDeviceLanguage(std::string_view tag) {
  // Without a separator find_first_of gives npos and substr keeps the whole tag.
  const std::size_t end = tag.find_first_of("-_.@");
  const std::string_view primary = tag.substr(0, end);
  // Only the tag is lowercased, so names passed here must be lowercase already.
  auto is = [primary](std::string_view name) {
    if (primary.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(primary[i])) != name[i]) return false;
    return true;
  };
  if (is("en")) return DeviceLanguage::English;
  if (is("ru")) return DeviceLanguage::Russian;
  return DeviceLanguage::Other;
}

std::string SupportedCode(DeviceLanguage language) {
  switch (language) {
    case DeviceLanguage::English:
      return "en-US";
    case DeviceLanguage::Russian:
      return "ru-RU";
    case DeviceLanguage::Other:
      break;
  }
  return {};
}

}  // namespace quarnel::locale
