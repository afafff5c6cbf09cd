/*
 * Keeps preferences in memory and moves them to and from the SQLite store as a whole set. LoadFile
 * turns the health of the read into one of three modes held in `writable_` and `damage_`: normal
 * saving, no saving, or a damaged file still waiting to be replaced. Flush looks at these before
 * it writes, so they decide whether a save goes to Write, to ReplaceDamaged or nowhere. The
 * getters and setters touch memory alone.
 */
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
  // A missing file is an ordinary first start: the map stays empty and the first Flush creates the
  // store. When the check itself fails, Read still runs, so that the trouble is classified and
  // logged rather than taken for a missing file.
  if (!std::filesystem::exists(file_, ec) && !ec) return;
  store::Reading reading = store::Read(file_, busyTimeout_);
  const std::string name = "Stored preferences '" + file_.string() + "'";
  switch (reading.health) {
    case store::Health::Good:
      values_ = std::move(reading.values);
      // The values are good to use, but a later Flush must not try to write them.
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
      Recover("are damaged (" + reading.reason + ")", std::move(reading.values));
      return;
    case store::Health::Foreign:
      Recover("are damaged: not a store of this game (" + reading.reason + ")", std::move(reading.values));
      return;
  }
}

void Preferences::Recover(std::string damage, std::map<std::string, Value> recovered) {
  values_ = std::move(recovered);
  std::error_code ec;
  // Checked before ReplaceDamaged, because Replace deletes the leftover file this looks for.
  if (std::filesystem::exists(store::ReplacementFile(file_), ec))
    Log::Warning("Stored preferences '" + file_.string() +
                 "': an earlier recovery did not finish (the game was stopped or the disk was full); "
                 "recovering them again");
  ReplaceDamaged(std::move(damage));
}

bool Preferences::ReplaceDamaged(std::string damage) {
  // Set before the attempt and cleared only on success, so after a failure Flush comes back here
  // instead of writing into the damaged file. The parameter is a copy because Flush passes
  // `damage_` itself.
  damage_ = std::move(damage);
  const std::string name = "Stored preferences '" + file_.string() + "' " + damage_;
  std::string error;
  const auto aside = store::Replace(file_, values_, busyTimeout_, error);
  if (!aside) {
    Log::Error(name + " and the recovered store cannot be written (" + error +
               "); the damaged file stays in place, the next save and the next start try again");
    return false;
  }
  damage_.clear();
  Log::Warning(name + ". The old file is kept as '" + aside->string() + "'; " +
               std::to_string(values_.size()) + " entries are in the new store");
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
  // Assigning can also change the kind: a key that held the integer 5 becomes a string, and GetInt
  // then gives its fallback.
  values_[key] = std::move(value);
}
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
}
void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
}

bool Preferences::Flush() {
  if (file_.empty()) return true;
  const std::string name = "stored preferences '" + file_.string() + "'";
  if (!writable_) {
    // Logged once per object, though each later call still returns false.
    if (!refusalLogged_)
      Log::Error("Not saving " + name + ": they could not be read at start-up, so they are left untouched");
    refusalLogged_ = true;
    return false;
  }
  if (!damage_.empty()) return ReplaceDamaged(damage_);
  const store::Writing writing = store::Write(file_, values_, busyTimeout_);
  // Damaged since start-up: keep the file and put what memory holds in a new one.
  if (writing.result == store::WriteResult::Damaged)
    return ReplaceDamaged("are damaged (" + writing.reason + ")");
  switch (writing.result) {
    case store::WriteResult::Written:
      return true;
    case store::WriteResult::Busy:
      Log::Error("Cannot write " + name + ": in use by another program (" + writing.reason +
                 "); the values stay in memory for the next save");
      return false;
    // What is left is Failed, since Damaged was handled before the switch. Memory keeps the
    // values, so a later Flush can write them.
    default:
      Log::Error("Cannot write " + name + ": " + writing.reason);
      return false;
  }
}

}  // namespace quarnel
