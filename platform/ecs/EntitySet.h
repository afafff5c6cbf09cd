#pragma once

#include <cstdint>
#include <vector>

#include "platform/ecs/Entity.h"

namespace quarnel::ecs {

// Entities in order of insertion, stable under removal: a dense array with holes (compacted once holes
// outnumber members, or when the array is full: a set grows only when its members do) and a position table
// indexed by Entity::entityId(). All operations O(1) amortised. The owner keeps Reserve() ahead of the ids
// it passes in (the context does, for all its sets).
class EntitySet {
 public:
  void Reserve(std::uint32_t ids) {
    if (ids > pos_.size()) pos_.resize(ids, 0);
  }
  // Room for `count` members as well, for a set that may hold every entity at once.
  void ReserveMembers(std::uint32_t count) {
    if (count > dense_.size()) dense_.resize(count, nullptr);
  }
  bool Contains(const Entity* e) const { return pos_[e->entityId()] != 0; }
  int count() const { return count_; }
  // Members the set holds before it must grow.
  std::size_t room() const { return dense_.size(); }
  // No place left at the end: the next Add compacts the holes or grows.
  bool full() const { return end_ == dense_.size(); }
  // Compacts the holes, or when there are none grows: the first time to a few members (all of `members` when
  // that is hardly more), later to at least `members` (and at least double).
  void MakeRoom(std::size_t members) { GrowDense(members); }
  // Returns false when already present / absent.
  bool Add(Entity* e) {
    const std::uint32_t id = e->entityId();
    if (pos_[id] != 0) return false;
    if (end_ == dense_.size()) GrowDense(0);
    dense_[end_++] = e;
    pos_[id] = end_;
    ++count_;
    return true;
  }
  bool Remove(Entity* e) {
    if (!Contains(e)) return false;
    const std::uint32_t p = pos_[e->entityId()] - 1;
    pos_[e->entityId()] = 0;
    --count_;
    dense_[p] = nullptr;
    if (p + 1 == end_) {
      --end_;
      if (holes_ > 0) TrimHoles();
    } else {
      // Compacting only once holes outnumber members keeps removal amortised O(1).
      if (++holes_ > count_ + 8) Compact();
    }
    return true;
  }
  void CopyTo(std::vector<Entity*>& out) const;  // replaces out's content
  Entity* First() const;                         // nullptr when empty
  template <class F>
  void ForEach(F f) const {
    for (std::uint32_t i = 0; i < end_; ++i)
      if (dense_[i]) f(dense_[i]);
  }

 private:
  void Compact();
  void TrimHoles();  // drops holes at the end
  void GrowDense(std::size_t atLeast);

  std::vector<Entity*> dense_;  // storage; [0, end_) in use, nullptr marks a hole
  std::uint32_t end_ = 0;
  std::vector<std::uint32_t> pos_;  // position + 1 in dense_, 0 when absent
  int count_ = 0;
  int holes_ = 0;
};

}  // namespace quarnel::ecs
