// Runs a fuzz target without libFuzzer: every file of the corpus folder, then a fixed number of
// deterministic mutations of them. One in four is byte-level (flips, inserts, erases, copied chunks and
// format tokens), which mostly tests the parser's refusals; the others keep the text well-formed, so that
// they reach the code that reads what the parser accepted: one in four repeats or drops a list item, an
// object member or an XML element, and two swap values of a JSON or XML text (numbers, string values,
// element texts) for edge values or for other values of the same text.
//   replay <corpus folder> <mutations> [seed [least percent parsed]]
// With the last, it fails when fewer mutations than that get past the parser.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/runtime-save/fuzz/ParsedInputs.h"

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

// Edge values, and ordinary ones as often: a value out of a field's range is refused whole.
const char* const kNumbers[] = {
    "0",    "-1",         "1",          "2",           "3",          "7",    "100",   "0.5",
    "-0.0", "2147483647", "2147483648", "-2147483649", "4294967296", "1e39", "1e-45", "99999999999999999999"};
const char* const kTexts[] = {"",          "x",    "en-US", "ru-RU", "Game",
                              "TotalGame", "true", "nan",   "inf",   "\\u0000"};

// Keys whose value says how the rest of the text is read: a blueprint's Context picks the table its
// component names are looked up in, so another value refuses the whole blueprint. They are swapped now and
// then, not as often as the others.
const char* const kStructuralKeys[] = {"Context"};

bool IsStructural(std::string_view key) {
  return std::find(std::begin(kStructuralKeys), std::end(kStructuralKeys), key) != std::end(kStructuralKeys);
}

// A value of the text: a number, the inside of a string, or an element's text, with the key or the
// element it is the value of.
struct Span {
  std::size_t begin, end;
  bool number;
  std::string_view key;
};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// An element's text that a number field holds, the non-finite spellings included.
bool IsNumberText(std::string_view text) {
  for (const char* word : {"NaN", "INF", "-INF", "nan", "inf", "-inf"})
    if (text == word) return true;
  return std::all_of(text.begin(), text.end(), IsNumberChar);
}

std::vector<Span> Values(const std::string& s) {
  std::vector<Span> spans;
  std::string_view key;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<') {  // a tag: its name and attributes stay
      const std::size_t end = s.find('>', i);
      if (end == std::string::npos) break;
      key = std::string_view(s).substr(i + 1, end - i - 1);
      i = end;
    } else if (s[i] == '"') {
      std::size_t end = i + 1;
      while (end < s.size() && s[end] != '"') end += s[end] == '\\' ? 2 : 1;
      if (end >= s.size()) break;
      // An object's key stays.
      const std::size_t next = s.find_first_not_of(" \t\r\n", end + 1);
      if (next != std::string::npos && s[next] == ':')
        key = std::string_view(s).substr(i + 1, end - i - 1);
      else
        spans.push_back({i + 1, end, false, key});
      i = end + 1;
    } else if (s[i] == '>') {
      std::size_t end = s.find('<', i + 1);
      if (end == std::string::npos) break;
      if (s.find_first_not_of(" \t\r\n", i + 1) < end) {
        spans.push_back({i + 1, end, IsNumberText(std::string_view(s).substr(i + 1, end - i - 1)), key});
      }
      i = end;
    } else if ((s[i] >= '0' && s[i] <= '9') ||
               (s[i] == '-' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9')) {
      std::size_t end = i + 1;
      while (end < s.size() && IsNumberChar(s[end])) ++end;
      spans.push_back({i, end, true, key});
      i = end;
    } else {
      ++i;
    }
  }
  return spans;
}

// The distinct values each key or element has over the corpus, by kind.
using ValuePool = std::map<std::pair<std::string, bool>, std::vector<std::string>>;

ValuePool PoolOf(const std::vector<std::string>& corpus) {
  ValuePool pool;
  for (const std::string& text : corpus)
    for (const Span& span : Values(text)) {
      std::vector<std::string>& values = pool[{std::string(span.key), span.number}];
      std::string value = text.substr(span.begin, span.end - span.begin);
      if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(std::move(value));
    }
  return pool;
}

// Replaces a value, now and then two: by a value the same key or element has elsewhere in the corpus (a field
// that takes a few names mostly gets one of them), or by an edge value.
std::string MutateValues(std::string s, const ValuePool& pool, std::mt19937& rng) {
  const int steps = rng() % 4 == 0 ? 2 : 1;
  for (int i = 0; i < steps; ++i) {
    const std::vector<Span> spans = Values(s);
    if (spans.empty()) return s;
    Span span = spans[rng() % spans.size()];
    for (int retry = 0; retry < 7 && IsStructural(span.key); ++retry) span = spans[rng() % spans.size()];
    const std::string current = s.substr(span.begin, span.end - span.begin);
    std::vector<std::string> others;
    if (const auto found = pool.find({std::string(span.key), span.number}); found != pool.end())
      for (const std::string& value : found->second)
        if (value != current) others.push_back(value);
    std::string value;
    if (!others.empty() && rng() % 3 != 0)
      value = others[rng() % others.size()];
    else if (span.number)
      value = kNumbers[rng() % std::size(kNumbers)];
    else
      value = kTexts[rng() % std::size(kTexts)];
    s.replace(span.begin, span.end - span.begin, value);
  }
  return s;
}

// A part of the text a reader takes as one: an item of a JSON list, a member of a JSON object, or an XML
// element.
struct Element {
  std::size_t begin, end;
  bool member;  // of a JSON object: dropped, never repeated (a name given twice is refused whole)
};

std::size_t SkipSpace(const std::string& s, std::size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  return i;
}

std::vector<Element> JsonElements(const std::string& s) {
  struct Open {
    bool object;
    std::size_t itemBegin;
  };
  std::vector<Element> out;
  std::vector<Open> open;
  const auto close = [&](std::size_t at) {
    std::size_t begin = SkipSpace(s, open.back().itemBegin), end = at;
    while (end > begin &&
           (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r' || s[end - 1] == '\n'))
      --end;
    if (end > begin) out.push_back({begin, end, open.back().object});
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      for (++i; i < s.size() && s[i] != '"';) i += s[i] == '\\' ? 2 : 1;
    } else if (c == '{' || c == '[') {
      open.push_back({c == '{', i + 1});
    } else if (!open.empty() && (c == ',' || c == '}' || c == ']')) {
      close(i);
      if (c == ',')
        open.back().itemBegin = i + 1;
      else
        open.pop_back();
    }
  }
  return out;
}

std::vector<Element> XmlElements(const std::string& s) {
  struct Open {
    std::string name;
    std::size_t begin;
  };
  std::vector<Element> out;
  std::vector<Open> open;
  for (std::size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i + 1)) {
    const std::size_t end = s.find('>', i);
    if (end == std::string::npos) break;
    const std::string_view tag = std::string_view(s).substr(i + 1, end - i - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag.back() == '/') {
      out.push_back({i, end + 1, false});
    } else if (tag[0] == '/') {
      const std::string_view name = tag.substr(1);
      while (!open.empty() && open.back().name != name) open.pop_back();
      if (open.empty()) continue;
      out.push_back({open.back().begin, end + 1, false});
      open.pop_back();
    } else {
      open.push_back({std::string(tag.substr(0, tag.find_first_of(" \t\r\n"))), i});
    }
  }
  return out;
}

// Repeats an element or drops one: lists longer or shorter than the stored ones, fields left out.
std::string MutateElements(std::string s, std::mt19937& rng) {
  const bool json = SkipSpace(s, 0) < s.size() && s[SkipSpace(s, 0)] != '<';
  const std::vector<Element> elements = json ? JsonElements(s) : XmlElements(s);
  if (elements.empty()) return s;
  const Element e = elements[rng() % elements.size()];
  const std::string text = s.substr(e.begin, e.end - e.begin);
  if (!e.member && rng() % 2 == 0) {
    s.insert(e.end, json ? "," + text : text);
  } else if (!json) {
    s.erase(e.begin, e.end - e.begin);
  } else {
    // With the comma before it, or after it when it comes first.
    const std::size_t after = SkipSpace(s, e.end);
    std::size_t before = e.begin;
    while (before > 0 &&
           (s[before - 1] == ' ' || s[before - 1] == '\t' || s[before - 1] == '\r' || s[before - 1] == '\n'))
      --before;
    if (before > 0 && s[before - 1] == ',')
      s.erase(before - 1, e.end - before + 1);
    else if (after < s.size() && s[after] == ',')
      s.erase(e.begin, after + 1 - e.begin);
    else
      s.erase(e.begin, e.end - e.begin);
  }
  return s;
}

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
    std::fprintf(stderr, "usage: %s <corpus folder> <mutations> [seed [least percent parsed]]\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  // Values are swapped in the texts the parser accepts (a text kept to test a refusal stays refused
  // whatever value it holds); bytes are changed in any.
  std::vector<bool> accepted;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const long before = fuzz::parsedInputs();
    Run(corpus.back());
    accepted.push_back(fuzz::parsedInputs() > before);
  }
  const long corpusParsed = fuzz::parsedInputs();
  if (corpus.empty()) corpus.emplace_back();
  const long mutations = std::stol(argv[2]);
  std::mt19937 rng(argc > 3 ? static_cast<std::uint32_t>(std::stoul(argv[3])) : 1u);
  const ValuePool pool = PoolOf(corpus);
  std::vector<const std::string*> valued;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (accepted[i] && !Values(corpus[i]).empty()) valued.push_back(&corpus[i]);
  for (long i = 0; i < mutations; ++i) {
    const bool byBytes = i % 4 == 0 || valued.empty();
    const std::string& base = byBytes ? corpus[rng() % corpus.size()] : *valued[rng() % valued.size()];
    std::string mutant = byBytes      ? std::string()
                         : i % 4 == 1 ? MutateElements(base, rng)
                                      : MutateValues(base, pool, rng);
    // A value swapped for itself is no new input.
    if (mutant.empty() || mutant == base) mutant = Mutate(base, rng);
    Run(mutant);
  }
  const long mutantsParsed = fuzz::parsedInputs() - corpusParsed;
  std::printf("ran %zu corpus inputs (%ld parsed) and %ld mutations (%ld parsed, %.0f%%)\n", files.size(),
              corpusParsed, mutations, mutantsParsed, mutations ? 100.0 * mutantsParsed / mutations : 0.0);
  if (argc > 4 && 100 * mutantsParsed < std::stol(argv[4]) * mutations) {
    std::fprintf(stderr, "fewer than %s%% of the mutations got past the parser\n", argv[4]);
    return 1;
  }
  return 0;
}
