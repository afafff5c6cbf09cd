/*
 * Keeps the device's settings in memory and passes sleep, link and clipboard calls on to a backend
 * when one is set. A backend connected later is not told the values stored before.
 */
#include "platform/engine/Device.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace quarnel {

Device::Device() {
  // The first non-empty variable decides: an empty LC_ALL falls through to the next, but LC_ALL=C
  // ends the search with en-US even if LANG names another language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      language_ = LanguageFromLocale(value);
      break;
    }
  }
  if (language_.empty()) language_ = "en-US";
}

std::string Device::LanguageFromLocale(const std::string& locale) {
  // "ru_RU.UTF-8@euro" -> "ru-RU"; "de" -> "de"; "C"/"POSIX" -> "en-US".
  std::string tag = locale.substr(0, locale.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return "en-US";
  for (char& c : tag)
    if (c == '_') c = '-';
  return tag;
}

void Device::SetSleepTimeout(int seconds) {
  sleepTimeout_ = seconds;
  if (backend_) backend_->SetSleepTimeout(seconds);
}

void Device::OpenURL(const std::string& url) {
  lastURL_ = url;
  if (backend_)
    backend_->OpenURL(url);
  else
    Log::Message("OpenURL (headless, not opened): " + url);
}

void Device::SetClipboard(const std::string& text) {
  clipboard_ = text;
  if (backend_) backend_->SetClipboard(text);
}

std::string Device::clipboard() const {
  // The backend is asked each time, since other programs can change the desktop's clipboard behind
  // the stored copy.
  return backend_ ? backend_->GetClipboard() : clipboard_;
}

std::string Device::utcDate() const {
  const std::time_t now = utcClock_ ? utcClock_() : std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // Ten characters and the terminator fit for four-digit years.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

}  // namespace quarnel
