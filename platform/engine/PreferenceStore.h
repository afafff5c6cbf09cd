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

// What a read found: the rows that could be read, how sound the file is and why not.
struct Reading {
  Health health = Health::Good;
  Values values;
  std::string reason;
  bool readOnly = false;  // the file can be read but not written (its permissions)
};

// Opens read-write (never creating it), so SQLite rolls an interrupted transaction back first.
Reading Read(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

enum class WriteResult { Written, Busy, Damaged, Failed };

// Whether a write landed, and why not (for the log).
struct Writing {
  WriteResult result = WriteResult::Written;
  std::string reason;
};

// Replaces every row with `values` in one transaction (rollback journal, full sync): a kill or a power cut
// leaves the old or the new rows.
Writing Write(const std::filesystem::path& file, const Values& values, std::chrono::milliseconds busyTimeout);

// Where Replace writes the new store before it takes the damaged file's place. One left beside the store
// means a replacement did not finish (a kill, a full disk): the damaged file is still at its name.
std::filesystem::path ReplacementFile(const std::filesystem::path& file);

// Puts a new store holding `values` in the place of a damaged one, which is kept intact as
// "<file>.damaged-<UTC time>" (a number appended when taken), its journal files beside it. The new store is
// written and synced beside the file first, so a kill or a failed write at any moment leaves the damaged
// file at its name (to be read again) or the whole new store there. The kept copy's path, or none with
// `error` set (then the damaged file is still in place).
std::optional<std::filesystem::path> Replace(const std::filesystem::path& file, const Values& values,
                                             std::chrono::milliseconds busyTimeout, std::string& error);

// For tests: called with each step's name before Replace takes it ("keep the damaged copy", "move its
// journals", "swap"), so a test can end the process between any two of them. None by default.
void SetReplaceStepObserver(void (*observer)(const char* step));

}  // namespace quarnel::preference_store
