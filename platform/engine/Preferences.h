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
//   - a damaged file, or one of another layout, is moved aside intact ("<file>.damaged-<UTC time>"), the
//     readable rows are kept and written into a new store at once, and the log says where the old file is;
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
  void DeleteAll();
  // True when the file now holds exactly the keys in memory.
  bool Flush();

  const std::filesystem::path& file() const { return file_; }
  // False when the store could not be read at start-up (busy, unopenable, read-only): Flush leaves it be.
  bool writable() const { return writable_; }

 private:
  using Value = std::variant<std::string, int>;
  void LoadFile();
  void ReplaceDamaged(const std::string& what, std::map<std::string, Value> recovered);
  bool MoveAside(const std::string& what);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  std::map<std::string, Value> values_;
  bool writable_ = true;
  bool refusalLogged_ = false;
};

}  // namespace quarnel
