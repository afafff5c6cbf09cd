#pragma once

// How many inputs a fuzz target's parser accepted: the replay driver reports the share, which shows
// whether the corpus and the mutations reach the code behind the parser.
namespace fuzz {
inline long& parsedInputs() {
  static long count = 0;
  return count;
}
}  // namespace fuzz
