/*
 * Turns a JSON document into two parallel lists, languages and their texts, and answers lookups
 * through the index of the current language. Load builds its result in locals and reports each bad
 * field through Malformed, so members change only once the whole document has passed.
 * ChangeLanguage moves the index and then runs the listeners through Notify; Load runs none of
 * them. Until the first successful Load both indices are -1, which the accessors and Text check
 * before indexing.
 */
#include "platform/locale/Localization.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Json.h"

namespace quarnel::locale {

namespace {

// Lives in static storage because the accessors return references, which need something to refer
// to before a table is loaded.
const Language kNoLanguage{};

[[noreturn]] void Malformed(std::string_view source, const std::string& why) {
  throw Error("Localisation table " + std::string(source) + " is malformed: " + why,
              "Expected {\"default\": code, \"languages\": [{\"code\", \"name\", \"texts\": {key: text}}]}.");
}

std::string StringField(const Json& object, const char* field, std::string_view source,
                        const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_string()) Malformed(source, where + " needs a string \"" + field + "\"");
  return it->get<std::string>();
}

}  // namespace

Localization& Localization::Shared() {
  static Localization table;
  return table;
}

void Localization::Load(std::string_view json, std::string_view source) {
  Json doc;
  try {
    doc = ParseJson(json, source);
  } catch (const Error& e) {
    // Rethrown through Malformed so that a syntax error reads like any other fault in the table.
    Malformed(source, e.message());
  }
  if (!doc.is_object()) Malformed(source, "the document is not an object");
  const auto list = doc.find("languages");
  if (list == doc.end() || !list->is_array() || list->empty())
    Malformed(source, "\"languages\" must be a non-empty array");

  std::vector<Language> languages;
  std::vector<Texts> texts;
  for (const auto& entry : *list) {
    // Entries before this one have all been pushed, so the size is the zero-based position: the
    // second entry is "language 1".
    const std::string where = "language " + std::to_string(languages.size());
    if (!entry.is_object()) Malformed(source, where + " is not an object");
    Language language{StringField(entry, "code", source, where), StringField(entry, "name", source, where)};
    if (language.code.empty()) Malformed(source, where + " has an empty code");
    for (const auto& known : languages)
      if (known.code == language.code) Malformed(source, "language " + language.code + " is listed twice");
    Texts table;
    // "texts" may be left out; the map stays empty and each key then reads as itself in that
    // language.
    if (const auto found = entry.find("texts"); found != entry.end()) {
      if (!found->is_object()) Malformed(source, "\"texts\" of " + language.code + " is not an object");
      for (const auto& [key, value] : found->items()) {
        if (!value.is_string())
          Malformed(source, "text " + key + " of " + language.code + " is not a string");
        table.emplace(key, value.get<std::string>());
      }
    }
    languages.push_back(std::move(language));
    texts.push_back(std::move(table));
  }

  int defaultIndex = 0;
  if (const auto found = doc.find("default"); found != doc.end()) {
    if (!found->is_string()) Malformed(source, "\"default\" is not a string");
    // -1 marks a default not found yet. Codes are unique by now, so at most one entry matches.
    defaultIndex = -1;
    for (std::size_t i = 0; i < languages.size(); ++i)
      if (languages[i].code == found->get<std::string>()) defaultIndex = static_cast<int>(i);
    if (defaultIndex < 0)
      Malformed(source, "the default language " + found->get<std::string>() + " is not listed");
  }

  // The checks that throw are all above, so a failed load leaves the old table whole. Both lists
  // are replaced together because texts_[i] belongs to languages_[i].
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  default_ = defaultIndex;
  current_ = defaultIndex;
}

const Language& Localization::DefaultLanguage() const {
  return default_ < 0 ? kNoLanguage : languages_[default_];
}

const Language& Localization::CurrentLanguage() const {
  return current_ < 0 ? kNoLanguage : languages_[current_];
}

int Localization::IndexOf(std::string_view code) const {
  for (std::size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].code == code) return static_cast<int>(i);
  return -1;
}

void Localization::ChangeLanguage(std::string_view code) {
  if (languages_.empty()) {
    Log::Error("No localisation table is loaded; cannot change the language to " + std::string(code));
    return;
  }
  int index = IndexOf(code);
  if (index < 0) {
    Log::Warning("Unknown language code \"" + std::string(code) + "\"; using the default language " +
                 languages_[default_].code);
    // default_ is a valid index here: languages_ is non-empty only after a successful Load, which
    // sets it.
    index = default_;
  }
  current_ = index;
  Notify();
}

std::string Localization::Text(std::string_view key) const {
  if (current_ >= 0) {
    const auto found = texts_[current_].find(key);
    if (found != texts_[current_].end()) return found->second;
  }
  return std::string(key);
}

std::uint64_t Localization::Subscribe(Listener listener) {
  // Ids only grow and the map is ordered by id, so listeners run in the order they subscribed.
  const std::uint64_t id = nextListenerId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Localization::Unsubscribe(std::uint64_t id) {
  listeners_.erase(id);
}

void Localization::Notify() {
  // Ids taken first: a listener may add or remove listeners while it runs.
  std::vector<std::uint64_t> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (const std::uint64_t id : ids) {
    const auto found = listeners_.find(id);
    // An earlier listener in this round may have removed this one. Those added during the round
    // are not in ids and wait for the next change.
    if (found == listeners_.end()) continue;
    // Called through a copy, since a listener that unsubscribes itself would otherwise destroy the
    // function while it runs.
    const Listener listener = found->second;
    Guarded("language change listener", listener);
  }
}

}  // namespace quarnel::locale
