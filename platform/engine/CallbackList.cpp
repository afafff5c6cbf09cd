/*
 * Keeps the sorted array behind one per-frame callback cheap to change, even while it is being
 * walked. Leaving only nulls an entry, and joining queues the behaviour; Merge closes the holes
 * and folds the queue in before the next walk. Each behaviour stores its own index per callback,
 * so a member leaves without a search, and Merge must rewrite those indices whenever it moves
 * entries.
 */
#include "platform/engine/CallbackList.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Lifecycle.h"

namespace quarnel {

// The creation sequence breaks ties: with equal orders, sequence 5 runs before sequence 9.
bool CallbackList::Less(const Behaviour* a, const Behaviour* b, bool late) {
  const int oa = Lifecycle::order(*a, late), ob = Lifecycle::order(*b, late);
  return oa != ob ? oa < ob : Lifecycle::sequence(*a) < Lifecycle::sequence(*b);
}

bool CallbackList::Lacks(const Behaviour& b) const {
  return (b.lacks_ >> callback_) & 1u;
}

std::size_t& CallbackList::Slot(Behaviour& b) const {
  return b.slots_.calls[callback_];
}

void CallbackList::Join(Behaviour& b) {
  std::size_t& slot = Slot(b);
  // Any slot but kNone means it is a member or already queued, so joining twice does nothing.
  if (slot != Behaviour::Slots::kNone || Lacks(b)) return;
  slot = Behaviour::Slots::kPending;
  // The walk's joiners stay sorted around the holes that those leaving again leave, which it skips.
  if (walking_ && Less(cursor_, &b))
    walkJoin_.insert(std::find_if(walkJoin_.begin(), walkJoin_.end(),
                                  [&](const Behaviour* x) { return x && Less(&b, x); }),
                     &b);
  else
    joining_.push_back(&b);
}

void CallbackList::Leave(Behaviour& b) {
  std::size_t& slot = Slot(b);
  if (slot == Behaviour::Slots::kNone) return;
  if (slot == Behaviour::Slots::kPending) {
    // Few join in one frame: a search is cheap here.
    for (auto* list : {&walkJoin_, &joining_})
      if (auto it = std::find(list->begin(), list->end(), &b); it != list->end()) *it = nullptr;
  } else if (slot < members_.size() && members_[slot] == &b) {
    // Nulling instead of erasing keeps the other members' slots and the walk's indices valid.
    members_[slot] = nullptr;
  }
  holes_ = true;
  slot = Behaviour::Slots::kNone;
}

// Merges the two sorted lists lazily by returning the smaller head. The index moves past the
// returned entry, which is why Walk looks for the current behaviour at i - 1 or j - 1.
Behaviour* CallbackList::Next(std::size_t& i, std::size_t& j) const {
  while (i < members_.size() && !members_[i]) ++i;
  while (j < walkJoin_.size() && !walkJoin_[j]) ++j;
  const bool fromMembers = i < members_.size(), fromJoined = j < walkJoin_.size();
  if (fromMembers && (!fromJoined || Less(members_[i], walkJoin_[j]))) return members_[i++];
  if (fromJoined) return walkJoin_[j++];
  return nullptr;
}

void CallbackList::PlaceJoined(std::vector<Behaviour*>& list, std::size_t joined, bool resort, bool late,
                               std::vector<Behaviour*>& scratch) {
  auto less = [late](const Behaviour* a, const Behaviour* b) { return Less(a, b, late); };
  // Changed order numbers may have broken the order of the old entries, so merging into them would
  // not do.
  if (resort) {
    std::sort(list.begin(), list.end(), less);
  } else if (joined > 0) {
    // With 10 entries of which 2 joined, only the last 2 are sorted and then merged with the first
    // 8.
    const auto middle = list.end() - static_cast<std::ptrdiff_t>(joined);
    std::sort(middle, list.end(), less);
    scratch.clear();
    scratch.reserve(list.size());
    std::merge(list.begin(), middle, middle, list.end(), std::back_inserter(scratch), less);
    list.swap(scratch);
  }
}

void CallbackList::Merge() {
  if (joining_.empty() && !holes_ && !resort_) return;
  // Nulls go first: the joined count and the comparisons below need real behaviours.
  std::erase(members_, nullptr);
  std::erase(joining_, nullptr);
  holes_ = false;
  const std::size_t joined = joining_.size();
  members_.insert(members_.end(), joining_.begin(), joining_.end());
  joining_.clear();
  PlaceJoined(members_, joined, resort_, callback_ == kLateUpdate, merged_);
  resort_ = false;
  // This also turns the pending mark of each joiner into a real index.
  for (std::size_t i = 0; i < members_.size(); ++i) Slot(*members_[i]) = i;
}

}  // namespace quarnel
