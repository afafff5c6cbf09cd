#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/ecs/Entity.h"

namespace quarnel::ecs {

class Matcher;

// Which of a group's changes a trigger reacts to: an entity entering, leaving, or either.
enum class GroupEvent { Added, Removed, AddedOrRemoved };

struct TriggerOnEvent;

// Which components an entity must have (all of), may have (at least one of any of, when given) and must not
// have (none of). A value object: equal index sets give equal matchers and, in one context, the same group.
class Matcher {
 public:
  Matcher() = default;

  // Builders over component indices or other matchers (the union of their indices); see AllOf/AnyOf below.
  template <class... Args>
  friend Matcher AllOf(const Args&... args);
  template <class... Args>
  friend Matcher AnyOf(const Args&... args);

  // Refinements: return a new matcher with the extra part; this one is left as it was.
  template <class... Args>
  Matcher AnyOf(const Args&... args) const {
    Matcher m = *this;
    (AppendIndices(m.anyOf_, args), ...);
    m.Finish();
    return m;
  }
  template <class... Args>
  Matcher NoneOf(const Args&... args) const {
    Matcher m = *this;
    (AppendIndices(m.noneOf_, args), ...);
    m.Finish();
    return m;
  }

  // Component names used by ToString(); not part of equality. The names must outlive the matcher.
  Matcher WithComponentNames(std::span<const std::string> names) const;

  bool Matches(const Entity& entity) const {
    return MatchesBy([&entity](int i) { return entity.HasComponent(i); });
  }
  // As Matches, for an entity whose context has a slot for every index of this matcher (groups check that).
  bool MatchesInContext(const Entity& entity) const {
    return MatchesBy([&entity](int i) { return entity.HasComponentInRange(i); });
  }
  // Whether the entity would match once slot `index` is filled (present) or emptied (!present).
  bool MatchesWith(const Entity& entity, int index, bool present) const;

  const std::vector<int>& allOfIndices() const { return allOf_; }
  const std::vector<int>& anyOfIndices() const { return anyOf_; }
  const std::vector<int>& noneOfIndices() const { return noneOf_; }
  // Distinct, sorted union of the three parts.
  const std::vector<int>& indices() const { return indices_; }
  std::span<const std::string> componentNames() const { return names_; }
  std::size_t hash() const { return hash_; }

  // Triggers for Context::CreateCollector and reactive systems: GameMatcher::Health().Added().
  TriggerOnEvent Added() const;
  TriggerOnEvent Removed() const;
  TriggerOnEvent AddedOrRemoved() const;

  // "AllOf(Health, View).NoneOf(Dead)"; indices stand in for names the matcher does not carry.
  std::string ToString() const;

  friend bool operator==(const Matcher& a, const Matcher& b) {
    return a.hash_ == b.hash_ && a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_;
  }

 private:
  static void AppendIndices(std::vector<int>& to, std::integral auto index) {
    to.push_back(static_cast<int>(index));
  }
  static void AppendIndices(std::vector<int>& to, const Matcher& m) {
    to.insert(to.end(), m.indices_.begin(), m.indices_.end());
  }
  void AdoptNames(std::integral auto) {}
  void AdoptNames(const Matcher& m) {
    if (names_.empty()) names_ = m.names_;
  }
  void Finish();  // sorts, removes duplicates, recomputes indices and hash
  template <class Has>
  bool MatchesBy(Has has) const {
    for (int i : allOf_)
      if (!has(i)) return false;
    if (!anyOf_.empty() && !HasAny(has, anyOf_)) return false;
    return noneOf_.empty() || !HasAny(has, noneOf_);
  }
  template <class Has>
  static bool HasAny(Has has, const std::vector<int>& indices) {
    for (int i : indices)
      if (has(i)) return true;
    return false;
  }

  std::vector<int> allOf_, anyOf_, noneOf_, indices_;
  std::span<const std::string> names_;
  std::size_t hash_ = 0;
};

// One trigger of a collector: the group of `matcher` and which of its events.
struct TriggerOnEvent {
  Matcher matcher;
  GroupEvent event;
};

inline TriggerOnEvent Matcher::Added() const {
  return {*this, GroupEvent::Added};
}
inline TriggerOnEvent Matcher::Removed() const {
  return {*this, GroupEvent::Removed};
}
inline TriggerOnEvent Matcher::AddedOrRemoved() const {
  return {*this, GroupEvent::AddedOrRemoved};
}

template <class... Args>
Matcher AllOf(const Args&... args) {
  Matcher m;
  (Matcher::AppendIndices(m.allOf_, args), ...);
  (m.AdoptNames(args), ...);
  m.Finish();
  return m;
}

template <class... Args>
Matcher AnyOf(const Args&... args) {
  Matcher m;
  (Matcher::AppendIndices(m.anyOf_, args), ...);
  (m.AdoptNames(args), ...);
  m.Finish();
  return m;
}

// For maps keyed by matcher (a context's groups).
struct MatcherHash {
  std::size_t operator()(const Matcher& m) const { return m.hash(); }
};

}  // namespace quarnel::ecs
