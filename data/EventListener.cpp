#include "data/EventListener.h"

#include <algorithm>

namespace {
// Every live buffer; a destroyed listener is blanked out of those that hold it. Never destroyed, so that
// event systems and listeners torn down at exit may still use it.
std::vector<ListenerBuffer*>& Buffers() {
  static auto* buffers = new std::vector<ListenerBuffer*>();
  return *buffers;
}
}  // namespace

EventListener::~EventListener() {
  LeaveLists();
  ListenerBuffer::Forget(this);
}

void EventListener::LeaveLists() {
  for (Membership& m : memberships_)
    if (std::shared_ptr<void> list = m.list.lock()) m.leave(list.get(), m.self);
  memberships_.clear();
}

void EventListener::Remember(std::weak_ptr<void> list, const void* self, void (*leave)(void*, const void*),
                             bool (*holds)(const void*, const void*)) {
  // Lists that are gone, or no longer hold this listener (left, or emptied for another entity), need no
  // leaving; forgetting them keeps a pooled listener's memberships from growing with every list it joins.
  std::erase_if(memberships_, [](const Membership& m) {
    const std::shared_ptr<void> held = m.list.lock();
    return !held || !m.holds(held.get(), m.self);
  });
  for (const Membership& m : memberships_)
    if (!m.list.owner_before(list) && !list.owner_before(m.list)) return;
  memberships_.push_back({std::move(list), self, leave, holds});
}

ListenerBuffer::ListenerBuffer() {
  Buffers().push_back(this);
}

ListenerBuffer::~ListenerBuffer() {
  std::erase(Buffers(), this);
}

void ListenerBuffer::Forget(const EventListener* listener) {
  for (ListenerBuffer* buffer : Buffers())
    std::replace(buffer->entries_.begin(), buffer->entries_.end(), const_cast<EventListener*>(listener),
                 static_cast<EventListener*>(nullptr));
}
