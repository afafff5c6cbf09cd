/*
 * Makes a damaged preference store by writing a complete one and cutting off its end, and reads a
 * store back either as raw bytes or as the rows that survived.
 */
#include "tests/engine/DamagedStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Preferences.h"
#include "tests/engine/StoreRows.h"

namespace quarnel::testing {

void WriteCutShortStore(const std::filesystem::path& file, int rows) {
  {
    // The inner block closes the store before the file is cut; an open one could still write to
    // it.
    Preferences store(file);
    for (int i = 0; i < rows; ++i) store.SetString(StoreKey(i), StoreValue(0, i));
    ASSERT_TRUE(store.Flush());
  }
  // Whole-number arithmetic that keeps six tenths: 40960 bytes become 24576.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 6 / 10);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A lost row is left out of the map, so it differs from a row holding an empty string.
std::map<std::string, std::string> RowsOf(const Preferences& store, int rows) {
  std::map<std::string, std::string> out;
  for (int i = 0; i < rows; ++i)
    if (store.HasKey(StoreKey(i))) out[StoreKey(i)] = store.GetString(StoreKey(i));
  return out;
}

}  // namespace quarnel::testing
