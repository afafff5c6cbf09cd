/*
 * Copies a record's text to a dated key in the same preference store and keeps a JSON index of
 * those keys per record. Keep reads the index through List, writes the copy, drops the oldest keys
 * and writes the index back. Nothing here calls Flush; that is left to the caller.
 */
#include "runtime/save/SaveBackups.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/engine/Json.h"
#include "platform/engine/Preferences.h"

namespace {
std::string IndexKey(const std::string& key) {
  return key + "#backups";
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

std::string FreeKey(const quarnel::Preferences& store, const std::string& key) {
  const std::string base = key + "#backup-" + UtcStamp();
  std::string candidate = base;
  // Two copies within one second share the same base, so the second gets "-2" and a third "-3".
  for (int n = 2; store.HasKey(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}
}  // namespace

std::vector<std::string> SaveBackups::List(const quarnel::Preferences& store, const std::string& key) {
  std::vector<std::string> keys;
  const std::string index = store.GetString(IndexKey(key));
  if (index.empty()) return keys;
  try {
    const quarnel::Json list = quarnel::ParseJson(index, IndexKey(key));
    // Valid JSON that is not an array counts as no index, and items that are not strings are
    // skipped.
    if (!list.is_array()) return keys;
    for (const quarnel::Json& item : list)
      if (item.is_string()) keys.push_back(item.get<std::string>());
  } catch (const std::exception&) {
    // A damaged index only loses the pruning of older copies; the copies themselves stay.
  }
  return keys;
}

std::string SaveBackups::Keep(quarnel::Preferences& store, const std::string& key, const std::string& text,
                              std::string_view reason) {
  std::vector<std::string> keys = List(store, key);
  const std::string backup = FreeKey(store, key);
  store.SetString(backup, text);
  keys.push_back(backup);
  // With five keys listed, the new one makes six, so the front key goes and five remain.
  while (keys.size() > kMaxPerKey) {
    store.DeleteKey(keys.front());
    keys.erase(keys.begin());
  }
  quarnel::Json index = quarnel::Json::array();
  for (const std::string& k : keys) index.push_back(k);
  store.SetString(IndexKey(key), index.dump());
  quarnel::Log::Warning("The stored text of " + key + " (" + std::string(reason) + ") is kept under " +
                        backup);
  return backup;
}
