#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quarnel::preference_store {

// The SQLite file behind Preferences: one table of (key, kind, int_value, text_value).
using Value = std::variant<std::string, int>;
using Values = std::map<std::string, Value>;

enum class Health {
  Good,        // read whole
  Busy,        // another connection held it past the busy timeout: nothing was read
  Unopenable,  // cannot be opened or read (permissions, I/O): nothing was read
  Damaged,     // not a database, malformed, or rows that are not ours; `values` holds what was readable
  Foreign,     // a database of another layout; `values` holds the rows that fit ours
};

struct Reading {
  Health health = Health::Good;
  Values values;
  std::string reason;
  bool readOnly = false;  // the file can be read but not written (its permissions)
};

// Opens read-write (never creating it), so SQLite rolls an interrupted transaction back first.
Reading Read(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

enum class WriteResult { Written, Busy, Damaged, Failed };

struct Writing {
  WriteResult result = WriteResult::Written;
  std::string reason;
};

// Replaces every row with `values` in one transaction (rollback journal, full sync): a kill or a power cut
// leaves the old or the new rows.
Writing Write(const std::filesystem::path& file, const Values& values, std::chrono::milliseconds busyTimeout);

// Renames the file and its journal files to "<file>.damaged-<UTC time>" (a number appended when taken);
// the new path, or none with `error` set (then nothing may be written at the old name).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace quarnel::preference_store
