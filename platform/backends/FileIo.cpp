/*
 * Reads and writes whole files and appends lines, reporting failure through return values. Errors
 * from creating folders are ignored, because opening the file afterwards fails anyway if the
 * folder is missing.
 */
#include "platform/backends/FileIo.h"

#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace quarnel::backends {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  fs::path temporary = path;
  // The temporary file sits beside the target so that the rename stays within one file system.
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows can refuse while the file
    // is open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of buffered writes before the check.
    out.flush();
    if (!out) {
      Log::Warning("cannot write " + path.string());
      return false;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    Log::Warning("cannot write " + path.string() + ": " + error.message());
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // The limit is checked before the buffer is allocated. An empty file passes and gives an empty
  // vector, not none.
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

bool AppendLine(const fs::path& path, std::string_view line) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out) {
    Log::Warning("cannot append to " + path.string());
    return false;
  }
  return true;
}

}  // namespace quarnel::backends
