#pragma once

#include <string>
#include <string_view>

namespace quarnel::locale {

// The device languages the game tells apart.
enum class DeviceLanguage { English, Russian, Other };

// From a language tag or locale name: "en", "en-GB", "en_US.UTF-8" are English, "ru-RU" Russian.
DeviceLanguage ClassifyDeviceLanguage(std::string_view tag);

// The supported language code of a device language: "en-US", "ru-RU", or empty for any other
// (the table's default language applies then).
std::string SupportedCode(DeviceLanguage language);

}  // namespace quarnel::locale
