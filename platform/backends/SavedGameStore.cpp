/*
 * Keeps each saved game as a set of versioned copies on disk and settles conflicts between them.
 * Open picks a copy and hands out its metadata, which Read and Commit then use to find the files.
 * A commit never edits a copy: Write creates one under a new version, and Drop removes the one it
 * replaces. Copies, which Open and strict commits rely on, reads the folder again at each call, so
 * changes made by another machine are seen.
 */
#include "platform/backends/SavedGameStore.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "platform/backends/FileIo.h"
#include "platform/backends/JsonFields.h"
#include "platform/core/Log.h"

namespace quarnel::backends {

namespace fs = std::filesystem;
using json = Json;

namespace {

constexpr std::size_t kMaxMetadata = 64u << 10;
constexpr std::size_t kMaxCover = 8u << 20;

// A copy's metadata file as read, with the size of its data when the metadata gives it (copies written
// before it did not).
struct StoredMetadata {
  SavedGameMetadata metadata;
  // Empty when the metadata gives no size; HasData then accepts a data file of any length.
  std::optional<std::uintmax_t> dataSize;
};

// The version comes from the file name and the game's name from the caller, so neither can
// disagree with where the file lies. Unreadable bytes, JSON that is not an object or a file name
// that is not plain give nullopt.
std::optional<StoredMetadata> ReadMetadata(const fs::path& file, const std::string& name) {
  const auto bytes = ReadFileBytes(file, kMaxMetadata);
  if (!bytes) return std::nullopt;
  const json j = ParseFileJson(*bytes, file.string());
  if (!j.is_object()) return std::nullopt;
  StoredMetadata stored;
  SavedGameMetadata& m = stored.metadata;
  m.name = name;
  m.version = file.stem().string();
  // The version is later joined into paths by Read and Drop, so a file such as "x (1).json" is not
  // taken as a copy.
  if (!IsPlainName(m.version)) return std::nullopt;
  m.description = Field(j, "description", std::string());
  m.playedTime = Field(j, "playedTime", std::int64_t{0});
  m.lastModified = Field(j, "lastModified", std::int64_t{0});
  // Only the metadata's flag is looked at: the path may name a cover that has not arrived yet.
  if (Field(j, "cover", false)) m.coverPath = (file.parent_path() / (m.version + ".png")).string();
  if (const auto size = Field(j, "dataSize", std::int64_t{-1}); size >= 0)
    stored.dataSize = static_cast<std::uintmax_t>(size);
  return stored;
}

// All the copy's bytes have arrived: a synced folder may hold the metadata before the data, or the data
// before all of it is written.
bool HasData(const fs::path& metadataFile, const StoredMetadata& stored) {
  // A missing data file sets the error code and counts as incomplete; an empty one is complete
  // when the metadata says 0.
  std::error_code error;
  const auto size = fs::file_size(fs::path(metadataFile).replace_extension(".data"), error);
  return !error && (!stored.dataSize || *stored.dataSize == size);
}

// The copy the conflict rule keeps: the longest play, then the latest write, then the greater version.
bool Better(const SavedGameMetadata& a, const SavedGameMetadata& b) {
  // Greater sorts first, so a play of 500 beats one of 300 even if the 300 was written later.
  // Versions differ within a folder, so machines that see the same copies keep the same one.
  return std::tie(a.playedTime, a.lastModified, a.version) >
         std::tie(b.playedTime, b.lastModified, b.version);
}

// A view, not a copy: the bytes must outlive it.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// Allows 1 to 128 ASCII letters, digits, underscores and hyphens. Without dots and slashes, a name
// joined to the folder stays directly inside it.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

SavedGameStore::SavedGameStore(fs::path folder, std::function<std::int64_t()> nowMillis)
    : folder_(std::move(folder)), now_(std::move(nowMillis)) {}

std::vector<SavedGameMetadata> SavedGameStore::Copies(const std::string& name) const {
  std::vector<SavedGameMetadata> copies;
  if (!IsPlainName(name)) return copies;
  std::error_code error;
  // With the error code, a game folder that does not exist yet gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(GameFolder(name), error)) {
    if (entry.path().extension() != ".json") continue;
    const auto stored = ReadMetadata(entry.path(), name);
    if (!stored)
      Log::Warning("saved game " + name + ": unreadable copy " + entry.path().filename().string() +
                   " ignored");
    else if (!HasData(entry.path(), *stored))
      Log::Warning("saved game " + name + ": copy " + stored->metadata.version +
                   " has not all its data yet, skipped");
    else
      copies.push_back(stored->metadata);
  }
  std::sort(copies.begin(), copies.end(), Better);
  return copies;
}

ServiceStatus SavedGameStore::Open(const std::string& name, SavedGameMetadata& opened) {
  if (!IsPlainName(name)) return ServiceStatus::BadInputError;
  auto copies = Copies(name);
  // Also reached when the only copies are still incomplete; those stay on disk and can compete at
  // a later open.
  if (copies.empty()) {
    SavedGameMetadata fresh;
    fresh.name = name;
    return Write(fresh, {}, {}, opened);
  }
  // The list is sorted best first, so index 0 is the copy to keep.
  for (std::size_t i = 1; i < copies.size(); ++i) Drop(name, copies[i].version);
  opened = copies.front();
  return ServiceStatus::Success;
}

// Looks for the metadata first, as a copy without it does not count: NotFound then, but
// InternalError when only the data cannot be read. The caller's buffer changes only on success.
ServiceStatus SavedGameStore::Read(const SavedGameMetadata& metadata, std::vector<std::uint8_t>& data) const {
  if (!IsPlainName(metadata.name) || !IsPlainName(metadata.version)) return ServiceStatus::BadInputError;
  const fs::path dir = GameFolder(metadata.name);
  std::error_code error;
  if (!fs::exists(dir / (metadata.version + ".json"), error)) return ServiceStatus::NotFound;
  auto bytes = ReadFileBytes(dir / (metadata.version + ".data"), kMaxData);
  if (!bytes) return ServiceStatus::InternalError;
  data = std::move(*bytes);
  return ServiceStatus::Success;
}

ServiceStatus SavedGameStore::Commit(const SavedGameMetadata& metadata, const SavedGameUpdate& update,
                                     const std::vector<std::uint8_t>& data, bool strict,
                                     SavedGameMetadata& committed) {
  if (!IsPlainName(metadata.name) || !IsPlainName(metadata.version) || data.size() > kMaxData ||
      update.coverPng.size() > kMaxCover)
    return ServiceStatus::BadInputError;
  if (strict) {
    const auto copies = Copies(metadata.name);
    // If another machine has replaced version A by B, the list holds B alone, or A and B while the
    // sync is under way; both are conflicts.
    if (copies.size() != 1 || copies.front().version != metadata.version) return ServiceStatus::ConflictError;
  }
  SavedGameMetadata next = metadata;
  next.playedTime = update.playedTime;
  next.description = update.description;
  // The new copy is written before the old one is dropped, so a failed write leaves the old save
  // in place. An update without a cover does not carry the old cover over.
  const ServiceStatus status = Write(next, data, update.coverPng, committed);
  if (status == ServiceStatus::Success) Drop(metadata.name, metadata.version);
  return status;
}

// The time followed by 16 hexadecimal digits, such as 1700000000000-00000000000000ff. The random
// part keeps apart two copies made in the same millisecond, and the result passes IsPlainName.
std::string SavedGameStore::NewVersion() {
  static std::mt19937_64 random{std::random_device{}()};
  const std::int64_t now = now_();
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return std::to_string(now) + "-" + suffix;
}

// Takes the name, description and play time from the metadata and sets the version, time and cover
// path anew. After a failure, files already written may remain, but Copies ignores them for want
// of metadata.
ServiceStatus SavedGameStore::Write(const SavedGameMetadata& metadata, const std::vector<std::uint8_t>& data,
                                    const std::vector<std::uint8_t>& cover, SavedGameMetadata& written) {
  written = metadata;
  written.version = NewVersion();
  written.lastModified = now_();
  const fs::path dir = GameFolder(metadata.name);
  const bool hasCover = !cover.empty();
  written.coverPath = hasCover ? (dir / (written.version + ".png")).string() : std::string();
  const json meta = {{"description", written.description},
                     {"playedTime", written.playedTime},
                     {"lastModified", written.lastModified},
                     {"cover", hasCover},
                     {"dataSize", data.size()}};
  // The metadata goes last: it marks the copy as finished.
  if (!WriteFileAtomically(dir / (written.version + ".data"), AsText(data)) ||
      (hasCover && !WriteFileAtomically(written.coverPath, AsText(cover))) ||
      !WriteFileAtomically(dir / (written.version + ".json"), meta.dump()))
    return ServiceStatus::InternalError;
  return ServiceStatus::Success;
}

// The metadata goes first, so a removal cut short leaves files that no longer count as a copy.
// Files already gone are no error.
void SavedGameStore::Drop(const std::string& name, const std::string& version) const {
  if (!IsPlainName(version)) return;
  const fs::path dir = GameFolder(name);
  std::error_code error;
  fs::remove(dir / (version + ".json"), error);
  fs::remove(dir / (version + ".data"), error);
  fs::remove(dir / (version + ".png"), error);
}

}  // namespace quarnel::backends
