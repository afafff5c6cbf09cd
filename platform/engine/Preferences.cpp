#include "platform/engine/Preferences.h"

#include "platform/core/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace quarnel {
namespace store = preference_store;

Preferences::Preferences(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
  LoadFile();
}

void Preferences::LoadFile() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec) && !ec) return;
  store::Reading reading = store::Read(file_, busyTimeout_);
  const std::string name = "Stored preferences '" + file_.string() + "'";
  switch (reading.health) {
    case store::Health::Good:
      values_ = std::move(reading.values);
      if (reading.readOnly) {
        writable_ = false;
        Log::Warning(name + " are read-only; changes made in this run are not saved");
      }
      return;
    case store::Health::Busy:
      writable_ = false;
      Log::Warning(name + " are in use by another program (" + reading.reason +
                   "); the game runs on defaults and leaves them untouched");
      return;
    case store::Health::Unopenable:
      writable_ = false;
      Log::Warning(name + " cannot be read (" + reading.reason +
                   "); the game runs on defaults and leaves them untouched");
      return;
    case store::Health::Damaged:
      ReplaceDamaged("are damaged (" + reading.reason + ")", std::move(reading.values));
      return;
    case store::Health::Foreign:
      ReplaceDamaged("are damaged: not a store of this game (" + reading.reason + ")",
                     std::move(reading.values));
      return;
  }
}

void Preferences::ReplaceDamaged(const std::string& what, std::map<std::string, Value> recovered) {
  values_ = std::move(recovered);
  if (!MoveAside(what)) return;
  Flush();
}

bool Preferences::MoveAside(const std::string& what) {
  const std::string name = "Stored preferences '" + file_.string() + "' ";
  std::string error;
  const auto aside = store::MoveAside(file_, error);
  if (!aside) {
    writable_ = false;
    Log::Error(name + what + " and cannot be moved aside (" + error +
               "); the game runs without saving to them");
    return false;
  }
  Log::Warning(name + what + ". The old file is kept as '" + aside->string() + "'; " +
               std::to_string(values_.size()) + " entries could be recovered");
  return true;
}

bool Preferences::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

void Preferences::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
}
void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
}
void Preferences::DeleteAll() {
  values_.clear();
}

bool Preferences::Flush() {
  if (file_.empty()) return true;
  const std::string name = "stored preferences '" + file_.string() + "'";
  if (!writable_) {
    if (!refusalLogged_)
      Log::Error("Not saving " + name + ": they could not be read at start-up, so they are left untouched");
    refusalLogged_ = true;
    return false;
  }
  store::Writing writing = store::Write(file_, values_, busyTimeout_);
  if (writing.result == store::WriteResult::Damaged) {
    // Damaged since start-up: keep the file and write what memory holds into a new one.
    if (!MoveAside("are damaged (" + writing.reason + ")")) return false;
    writing = store::Write(file_, values_, busyTimeout_);
  }
  switch (writing.result) {
    case store::WriteResult::Written:
      return true;
    case store::WriteResult::Busy:
      Log::Error("Cannot write " + name + ": in use by another program (" + writing.reason +
                 "); the values stay in memory for the next save");
      return false;
    default:
      Log::Error("Cannot write " + name + ": " + writing.reason);
      return false;
  }
}

}  // namespace quarnel
