#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quarnel {
class Preferences;
}

namespace quarnel::testing {

// A store of `rows` rows (StoreKey, StoreValue of generation 0) written by the game, then cut short as a
// failing disk leaves it: a part of its rows can still be read.
void WriteCutShortStore(const std::filesystem::path& file, int rows);

// The file's bytes (none when it cannot be read).
std::string ReadBytes(const std::filesystem::path& file);

// The rows among StoreKey(0 .. rows - 1) that the store holds.
std::map<std::string, std::string> RowsOf(const Preferences& store, int rows);

}  // namespace quarnel::testing
