#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarnel {
class Preferences;
}

// Copies of stored record texts taken before a record is replaced or repaired. Each copy gets its own key,
// "<key>#backup-<UTC time>" (with "-2", "-3", ... when that key is taken), so a later damage never
// overwrites an earlier copy; the keys of one record are listed, oldest first, as a JSON array under
// "<key>#backups", and only the newest kMaxPerKey are kept.
namespace SaveBackups {

inline constexpr std::size_t kMaxPerKey = 5;

// Stores `text` under a new backup key of `key`, logs where it is and why, and returns that key.
std::string Keep(quarnel::Preferences& store, const std::string& key, const std::string& text,
                 std::string_view reason);

// The backup keys of `key`, oldest first.
std::vector<std::string> List(const quarnel::Preferences& store, const std::string& key);

}  // namespace SaveBackups
