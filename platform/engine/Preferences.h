#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quarnel {

// Stored key-value preferences. Reads and writes work on memory; Flush writes every key in one SQLite
// transaction to the database file (old or new state survive a kill or a power cut). Nothing here throws.
// A store that is never written over:
//   - a damaged file, or one of another layout, is kept intact as "<file>.damaged-<UTC time>" once a new
//     store holding its readable rows is in its place (done at once; when that fails, as on a full disk,
//     the damaged file stays where it is, the game runs on the recovered rows and every Flush tries again,
//     and so does the next start, saying so); the log says where the old file is;
//   - a store another program holds locked past the busy timeout, or that cannot be opened, is left as it
//     is: the game runs on the defaults and Flush refuses (writable() false).
class Preferences {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{4000};

  // Empty path: memory only (Flush does nothing).
  explicit Preferences(std::filesystem::path file,
                       std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

  bool HasKey(const std::string& key) const;
  // The fallback when the key is absent or holds the other kind of value.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  // True when the file now holds exactly the keys in memory.
  bool Flush();

  const std::filesystem::path& file() const { return file_; }
  // False when the store could not be read at start-up (busy, unopenable, read-only): Flush leaves it be.
  bool writable() const { return writable_; }

 private:
  using Value = std::variant<std::string, int>;
  void LoadFile();
  void Recover(std::string damage, std::map<std::string, Value> recovered);
  // Puts a new store of what memory holds in the damaged file's place.
  bool ReplaceDamaged(std::string damage);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  std::map<std::string, Value> values_;
  std::string damage_;  // what is wrong with the file while it still waits to be replaced
  bool writable_ = true;
  bool refusalLogged_ = false;
};

}  // namespace quarnel
