#pragma once

#include <string>

namespace quarnel::testing {

// The rows the flush-loop child writes: every key holds the generation of its last write.
inline std::string StoreKey(int index) {
  return "key" + std::to_string(index);
}

inline std::string StoreValue(int generation, int index) {
  return "generation " + std::to_string(generation) + " of " + std::to_string(index) + std::string(80, '.');
}

}  // namespace quarnel::testing
