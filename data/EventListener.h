#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

// Base of every generated listener interface. A listener that joined lists through the listener form of
// AddXListener leaves them when it is destroyed, and is skipped by a dispatch in progress, so no list and no
// event system ever calls a destroyed object. Copies join nothing.
class EventListener {
 public:
  // Called by AddXListener(listener): remember `list` so that destruction takes this listener out of it.
  template <class I>
  void Joined(const std::shared_ptr<std::vector<I*>>& list);

 protected:
  // Room for the one list a listener usually joins, made with it: a listener made ahead (a pooled view)
  // joins its first list without allocating.
  EventListener() { memberships_.reserve(1); }
  EventListener(const EventListener&) noexcept {}
  EventListener& operator=(const EventListener&) noexcept { return *this; }
  virtual ~EventListener();
  // Leaves every list joined so far, keeping the room: a pooled listener bound to a new owner leaves its
  // last owner's list even while a pooled record still holds that list.
  void LeaveLists();

 private:
  // `self` is this listener as the list holds it (the interface pointer), kept as an address only.
  struct Membership {
    std::weak_ptr<void> list;
    const void* self;
    void (*leave)(void* list, const void* self);
    bool (*holds)(const void* list, const void* self);
  };
  void Remember(std::weak_ptr<void> list, const void* self, void (*leave)(void*, const void*),
                bool (*holds)(const void*, const void*));

  std::vector<Membership> memberships_;
};

template <class I>
void EventListener::Joined(const std::shared_ptr<std::vector<I*>>& list) {
  Remember(
      list, static_cast<const void*>(static_cast<I*>(this)),
      [](void* l, const void* self) {
        std::erase_if(*static_cast<std::vector<I*>*>(l),
                      [self](I* p) { return static_cast<const void*>(p) == self; });
      },
      [](const void* l, const void* self) {
        const auto& listeners = *static_cast<const std::vector<I*>*>(l);
        return std::any_of(listeners.begin(), listeners.end(),
                           [self](I* p) { return static_cast<const void*>(p) == self; });
      });
}

// The copy of one listener list that an event system calls. Each listener is called behind the exception
// barrier (a throwing listener is logged and the others are still called); an entry whose listener was
// destroyed during the pass is skipped.
class ListenerBuffer {
 public:
  ListenerBuffer();
  ListenerBuffer(const ListenerBuffer&) = delete;
  ListenerBuffer& operator=(const ListenerBuffer&) = delete;
  ~ListenerBuffer();

  template <class I>
  void Fill(const std::shared_ptr<std::vector<I*>>& list) {
    entries_.clear();
    if (list)
      for (I* listener : *list) entries_.push_back(listener);
  }

  // Calls f(listener) for each entry in order, then empties the buffer.
  template <class I, class F>
  void Call(std::string_view where, F&& f) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (EventListener* listener = entries_[i])
        quarnel::Guarded(where, [&] { f(static_cast<I*>(listener)); });
    }
    entries_.clear();
  }

  // Blanks every entry of `listener` in every buffer.
  static void Forget(const EventListener* listener);

 private:
  std::vector<EventListener*> entries_;
};
