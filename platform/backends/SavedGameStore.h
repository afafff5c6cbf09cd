#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/backends/GamesService.h"

namespace quarnel::backends {

// The saved games of the local games service, in a folder the player may share between machines (a
// synced directory): each saved game is a subfolder holding one or more copies, each copy a metadata file
// "<version>.json" written last, its bytes "<version>.data" and its cover "<version>.png". A copy is
// complete when both its metadata and all its data (the size the metadata gives) are there; a sync in
// progress may deliver them in any order, so an incomplete copy is skipped and never deleted. Two machines
// committing without seeing each other leave two copies; the next open keeps the complete one with the
// longest play (then the latest, then the greater version name) and drops only the complete ones it beats.
class SavedGameStore {
 public:
  static constexpr std::size_t kMaxData = 4u << 20;  // bytes of one copy's data
  // nowMillis: milliseconds since 1970 (UTC), stamped as lastModified.

  SavedGameStore(std::filesystem::path folder, std::function<std::int64_t()> nowMillis);

  const std::filesystem::path& folder() const { return folder_; }
  // The copy kept after resolving conflicts; a new empty copy when there is none. Status BadInputError for
  // a name that is not a plain file name.
  ServiceStatus Open(const std::string& name, SavedGameMetadata& opened);
  ServiceStatus Read(const SavedGameMetadata& metadata, std::vector<std::uint8_t>& data) const;
  // Writes a new copy and drops the one it replaces. Strict: the replaced copy must still be the only one
  // (else ConflictError, nothing written).
  ServiceStatus Commit(const SavedGameMetadata& metadata, const SavedGameUpdate& update,
                       const std::vector<std::uint8_t>& data, bool strict, SavedGameMetadata& committed);
  // Every complete copy of `name`, the one the conflict rule keeps first.
  std::vector<SavedGameMetadata> Copies(const std::string& name) const;

 private:
  std::filesystem::path GameFolder(const std::string& name) const { return folder_ / name; }
  std::string NewVersion();
  ServiceStatus Write(const SavedGameMetadata& metadata, const std::vector<std::uint8_t>& data,
                      const std::vector<std::uint8_t>& cover, SavedGameMetadata& written);
  void Drop(const std::string& name, const std::string& version) const;

  std::filesystem::path folder_;
  std::function<std::int64_t()> now_;
};

bool IsPlainName(const std::string& name);

}  // namespace quarnel::backends
