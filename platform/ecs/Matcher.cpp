/*
 * Normalises a matcher's three index lists, hashes them, and evaluates or prints them. Finish must
 * run after the lists change, since the merged indices, the hash and binary searches by groups
 * depend on its sorted, duplicate-free result.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>

#include "platform/ecs/Entity.h"

namespace quarnel::ecs {

namespace {

void SortUnique(std::vector<int>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The salt keeps the lists apart, so index 5 under allOf and under anyOf feed the hash
// differently.
std::size_t HashPart(std::size_t seed, const std::vector<int>& part, std::size_t salt) {
  seed ^= salt + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  for (int i : part) seed ^= static_cast<std::size_t>(i) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  return seed;
}

}  // namespace

void Matcher::Finish() {
  SortUnique(allOf_);
  SortUnique(anyOf_);
  SortUnique(noneOf_);
  indices_.clear();
  indices_.insert(indices_.end(), allOf_.begin(), allOf_.end());
  indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
  indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
  SortUnique(indices_);
  hash_ = HashPart(HashPart(HashPart(0, allOf_, 1), anyOf_, 2), noneOf_, 3);
}

Matcher Matcher::WithComponentNames(std::span<const std::string> names) const {
  Matcher m = *this;
  // Only a view is stored: the names must outlive the copy.
  m.names_ = names;
  return m;
}

// Answers for a change not yet made, by overriding slot `index` alone and asking the entity about
// the others.
bool Matcher::MatchesWith(const Entity& entity, int index, bool present) const {
  return MatchesBy([&](int i) { return i == index ? present : entity.HasComponent(i); });
}

std::string Matcher::ToString() const {
  auto part = [this](const char* label, const std::vector<int>& indices) {
    std::string s = label;
    s += '(';
    for (std::size_t k = 0; k < indices.size(); ++k) {
      if (k) s += ", ";
      int i = indices[k];
      s += i >= 0 && static_cast<std::size_t>(i) < names_.size() ? names_[i] : std::to_string(i);
    }
    return s + ')';
  };
  std::string s;
  // A matcher with no lists prints "AllOf()"; with only anyOf {2} and no names it prints
  // "AnyOf(2)".
  if (!allOf_.empty() || anyOf_.empty()) s = part("AllOf", allOf_);
  if (!anyOf_.empty()) s += (s.empty() ? "" : ".") + part("AnyOf", anyOf_);
  if (!noneOf_.empty()) s += "." + part("NoneOf", noneOf_);
  return s;
}

}  // namespace quarnel::ecs
