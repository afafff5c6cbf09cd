#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace quarnel::backends {

// Writes through a temporary file renamed over the target, so a crash leaves the old file or the new one.
// False (and a warning) when it cannot be written.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// None when the file is missing, unreadable or longer than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes);
// Appends one line; false (and a warning) when it cannot.
bool AppendLine(const std::filesystem::path& path, std::string_view line);

}  // namespace quarnel::backends
