// Runs a fuzz target without libFuzzer: every file of the corpus folder, then a fixed number of
// deterministic mutations of them (byte flips, inserts, erases, copied chunks and format tokens).
//   replay <corpus folder> <mutations> [seed]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
const char* const kTokens[] = {"{",        "}",
                               "[",        "]",
                               ",",        ":",
                               "\"",       "null",
                               "true",     "false",
                               "-1",       "1e39",
                               "0.5",      "\"Components\"",
                               "\"Tags\"", "<",
                               ">",        "</",
                               "/>",       "&amp;",
                               "&#0;",     "<![CDATA[",
                               "]]>",      "<!DOCTYPE x [<!ENTITY a \"b\">]>",
                               "<int>",    "nan"};

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string Mutate(std::string s, std::mt19937& rng) {
  const int steps = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < steps; ++i) {
    const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 5) {
      case 0:
        if (!s.empty()) s[std::min(at, s.size() - 1)] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:
        s.insert(at, 1, static_cast<char>(rng() % 256));
        break;
      case 2:
        if (!s.empty()) s.erase(std::min(at, s.size() - 1), 1 + rng() % 8);
        break;
      case 3:
        if (!s.empty()) {
          const std::size_t from = rng() % s.size();
          s.insert(at, s.substr(from, 1 + rng() % 32));
        }
        break;
      default:
        s.insert(at, kTokens[rng() % std::size(kTokens)]);
        break;
    }
  }
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <mutations> [seed]\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Run(corpus.back());
  }
  if (corpus.empty()) corpus.emplace_back();
  const long mutations = std::stol(argv[2]);
  std::mt19937 rng(argc > 3 ? static_cast<std::uint32_t>(std::stoul(argv[3])) : 1u);
  for (long i = 0; i < mutations; ++i) Run(Mutate(corpus[rng() % corpus.size()], rng));
  std::printf("ran %zu corpus inputs and %ld mutations\n", corpus.size(), mutations);
  return 0;
}
