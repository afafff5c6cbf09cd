#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::locale {

// A supported language as the settings list shows it.
struct Language {
  std::string code;  // "en-US", "ru-RU", ...
  std::string name;  // as shown to the player
};

// The localisation table: texts by key for each supported language, the default language and the
// current one. Content is one JSON document:
//   {"default": "en-US",
//    "languages": [{"code": "en-US", "name": "English", "texts": {"Coins": "Coins", ...}}, ...]}
// Languages keep the document's order; "default" may be left out (the first language is then the
// default). Loading makes the default language current.
class Localization {
 public:
  using Listener = std::function<void()>;

  // The table the game uses; it lives for the whole process.
  static Localization& Shared();

  // Replaces the whole table. Throws quarnel::Error naming `source` when the document is malformed;
  // the table is left as it was then.
  void Load(std::string_view json, std::string_view source = "localisation");

  const std::vector<Language>& Languages() const { return languages_; }
  // An empty language (no code) until something is loaded.
  const Language& DefaultLanguage() const;
  const Language& CurrentLanguage() const;

  // Makes `code` current and then notifies every listener, also when it was current already.
  // An unknown code falls back to the default language (logged as a warning), so a damaged saved
  // code heals itself through the notification.
  void ChangeLanguage(std::string_view code);

  // The key's text in the current language, or the key itself when it has none.
  std::string Text(std::string_view key) const;

  // Called after each change of language. Listeners may subscribe or unsubscribe during the call.
  std::uint64_t Subscribe(Listener listener);
  void Unsubscribe(std::uint64_t id);

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;

  int IndexOf(std::string_view code) const;
  void Notify();

  std::vector<Language> languages_;
  std::vector<Texts> texts_;
  int default_ = -1;
  int current_ = -1;
  std::map<std::uint64_t, Listener> listeners_;
  std::uint64_t nextListenerId_ = 1;
};

}  // namespace quarnel::locale
