#pragma once

#include <filesystem>
#include <string>

namespace quarnel::testing {

// The source tree: QUARNEL_SOURCE_DIR when set (ctest sets it), else the tree the tests were built from.
std::filesystem::path SourceDir();
// The text of a file of the source tree (path relative to it); empty when it cannot be read.
std::string ReadSourceFile(const std::filesystem::path& relative);

}  // namespace quarnel::testing
