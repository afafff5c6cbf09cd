#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quarnel {

// Stored key-value preferences. Reads and writes work on memory; Flush writes every key in one SQLite
// transaction to the database file. A damaged or unreadable database is logged and starts empty (it is
// replaced at the next Flush); nothing here throws.
class Preferences {
 public:
  // Empty path: memory only (Flush does nothing).
  explicit Preferences(std::filesystem::path file);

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

 private:
  using Value = std::variant<std::string, int>;
  void LoadFile();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

}  // namespace quarnel
