#pragma once

#include <cstddef>
#include <vector>

namespace quarnel {

class Behaviour;

// The behaviours that one per-frame callback (FixedUpdate, Update or LateUpdate) reaches: started, enabled,
// active and with a callback of their own, by (order, creation). A behaviour that joins while the list is
// walked is still called in that walk when it comes after the one being called, as it would be in a walk of
// every behaviour; one that leaves is not called any more.
class CallbackList {
 public:
  enum Callback { kFixedUpdate, kUpdate, kLateUpdate, kCount };

  explicit CallbackList(Callback callback) : callback_(callback) {}

  void Join(Behaviour& b);
  void Leave(Behaviour& b);
  void OrderChanged() { resort_ = true; }
  // Calls every member in order; one whose callback turned out to be the base's empty one leaves for good.
  template <class F>
  void Walk(F&& call);

  // Sorts a list by (order or late order, creation) whose last `joined` entries are new: when the rest is in
  // order already only the joiners are sorted and merged in, so that a frame that spawns a few objects does
  // not sort every behaviour of the scene.
  static void PlaceJoined(std::vector<Behaviour*>& list, std::size_t joined, bool resort, bool late,
                          std::vector<Behaviour*>& scratch);

 private:
  static bool Less(const Behaviour* a, const Behaviour* b, bool late);
  bool Less(const Behaviour* a, const Behaviour* b) const { return Less(a, b, callback_ == kLateUpdate); }
  void Merge();
  Behaviour* Next(std::size_t& i, std::size_t& j) const;
  bool Lacks(const Behaviour& b) const;
  std::size_t& Slot(Behaviour& b) const;

  Callback callback_;
  std::vector<Behaviour*> members_;   // sorted; null where one left
  std::vector<Behaviour*> walkJoin_;  // joined during the walk after its cursor: sorted, walked in it
  std::vector<Behaviour*> joining_;   // to be merged before the next walk
  std::vector<Behaviour*> merged_;    // scratch
  const Behaviour* cursor_ = nullptr;
  bool walking_ = false;
  bool holes_ = false;
  bool resort_ = false;
};

template <class F>
void CallbackList::Walk(F&& call) {
  Merge();
  walking_ = true;
  std::size_t i = 0, j = 0;
  while (Behaviour* b = Next(i, j)) {
    cursor_ = b;
    call(*b);
    // Still a member (it may have left, even been freed, inside its callback): was it the base's?
    const bool member = (i > 0 && i <= members_.size() && members_[i - 1] == b) ||
                        (j > 0 && j <= walkJoin_.size() && walkJoin_[j - 1] == b);
    if (member && Lacks(*b)) Leave(*b);
  }
  walking_ = false;
  cursor_ = nullptr;
  for (Behaviour* b : walkJoin_)
    if (b) joining_.push_back(b);
  walkJoin_.clear();
}

}  // namespace quarnel
