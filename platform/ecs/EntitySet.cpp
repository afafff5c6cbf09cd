#include "platform/ecs/EntitySet.h"

#include <algorithm>

namespace quarnel::ecs {

void EntitySet::GrowDense(std::size_t atLeast) {
  if (holes_ > 0) {
    Compact();
    return;
  }
  // The first room is a few members, or all of `atLeast` when that is hardly more (so the groups of a small
  // context never grow after their first member); a set that outgrows it takes at least `atLeast`.
  constexpr std::size_t kFewMembers = 16, kSmallRoom = 64;
  std::size_t room = std::max(dense_.size() * 2, atLeast);
  if (dense_.empty()) room = atLeast > kFewMembers && atLeast <= kSmallRoom ? atLeast : kFewMembers;
  dense_.resize(room, nullptr);
}

void EntitySet::TrimHoles() {
  while (end_ > 0 && !dense_[end_ - 1]) {
    --end_;
    --holes_;
  }
}

void EntitySet::Compact() {
  std::uint32_t w = 0;
  for (std::uint32_t r = 0; r < end_; ++r) {
    Entity* e = dense_[r];
    if (!e) continue;
    dense_[r] = nullptr;
    dense_[w] = e;
    pos_[e->entityId()] = ++w;
  }
  end_ = w;
  holes_ = 0;
}

void EntitySet::CopyTo(std::vector<Entity*>& out) const {
  if (out.capacity() < static_cast<std::size_t>(count_)) out.reserve(dense_.size());  // as the set grows
  if (holes_ == 0) {
    out.assign(dense_.begin(), dense_.begin() + end_);
    return;
  }
  out.clear();
  ForEach([&out](Entity* e) { out.push_back(e); });
}

Entity* EntitySet::First() const {
  for (std::uint32_t i = 0; i < end_; ++i)
    if (dense_[i]) return dense_[i];
  return nullptr;
}

}  // namespace quarnel::ecs
