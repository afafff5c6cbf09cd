/*
 * Finds the root of the source tree, from the environment or a path fixed at build time, and reads
 * files below it unaltered.
 */
#include "tests/support/SourceDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quarnel::testing {

std::filesystem::path SourceDir() {
  const char* root = std::getenv("QUARNEL_SOURCE_DIR");
  return root && *root ? root : QUARNEL_BUILT_FROM;
}

std::string ReadSourceFile(const std::filesystem::path& relative) {
  std::ifstream in(SourceDir() / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quarnel::testing
