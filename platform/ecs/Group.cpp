/*
 * Keeps a group's observers, validators and snapshots in step with its members. Validate gives
 * validators the chance to throw before a change; Enter and Leave in the header then update
 * members_, drop the current snapshot and only afterwards call Raise, so an observer that asks for
 * the members sees the new state.
 */
#include "platform/ecs/Group.h"

#include <algorithm>

#include "platform/ecs/ContextBase.h"

namespace quarnel::ecs {

GroupBase::GroupBase(ContextBase& context, Matcher matcher)
    : context_(&context), matcher_(std::move(matcher)) {}

GroupBase::~GroupBase() = default;

bool GroupBase::ContainsEntity(const Entity* e) const {
  // The context test must come first: positions are looked up by entity id, and an id from another
  // context could hit a different member or run past the table.
  return e && &e->context() == context_ && members_.Contains(e);
}

// Finds the observer's entry or appends one with all flags off. The reference lasts only until
// subscriptions_ next changes.
GroupBase::Subscription& GroupBase::SubscriptionOf(IGroupObserver* observer) {
  for (Subscription& s : subscriptions_)
    if (s.observer == observer) return s;
  return subscriptions_.emplace_back(Subscription{observer, false, false, false});
}

void GroupBase::Subscribe(IGroupObserver* observer, GroupEvent event) {
  Subscription& s = SubscriptionOf(observer);
  // Flags are only ever switched on, so Added followed by Removed gives both, as AddedOrRemoved
  // does at once.
  s.added = s.added || event != GroupEvent::Removed;
  s.removed = s.removed || event != GroupEvent::Added;
}

void GroupBase::SubscribeUpdated(IGroupObserver* observer) {
  SubscriptionOf(observer).updated = true;
}

void GroupBase::Unsubscribe(IGroupObserver* observer) {
  std::erase_if(subscriptions_, [observer](const Subscription& s) { return s.observer == observer; });
}

void GroupBase::AddValidator(IGroupValidator* validator) {
  validators_.push_back(validator);
  context_->ValidatorAdded();
}

void GroupBase::RemoveValidator(IGroupValidator* validator) {
  auto it = std::find(validators_.begin(), validators_.end(), validator);
  // Returning here for an unknown validator keeps the context's added and removed notices paired.
  if (it == validators_.end()) return;
  validators_.erase(it);
  context_->ValidatorRemoved();
}

Entity* GroupBase::SingleEntity() const {
  if (members_.count() > 1) {
    throw SingleEntityError("Expected at most one entity in group " + matcher_.ToString() + " of context " +
                                context_->name() + ", found " + std::to_string(members_.count()) + ".",
                            "A unique component belongs on one entity: set it through the context's Set or "
                            "Replace members rather than adding it to several entities.");
  }
  return members_.First();
}

// Relies on the matcher's sorted lists. An index found in exactly one list gets that list's role;
// one in both allOf and noneOf gives parts == 2, hence Several, which makes HandleAny run the full
// match.
GroupBase::SlotRole GroupBase::RoleOf(int index) const {
  auto in = [index](const std::vector<int>& part) {
    return std::binary_search(part.begin(), part.end(), index);
  };
  const int parts = in(matcher_.allOfIndices()) + in(matcher_.anyOfIndices()) + in(matcher_.noneOfIndices());
  if (parts != 1) return SlotRole::Several;
  if (in(matcher_.allOfIndices())) return SlotRole::AllOf;
  return in(matcher_.anyOfIndices()) ? SlotRole::AnyOf : SlotRole::NoneOf;
}

// All observers get removed before any gets added, which lets an index free the old key before
// registering the new one.
void GroupBase::RaiseReplaced(Entity* entity, int index, IComponent* previous, IComponent* current) {
  Raise(false, entity, index, previous);
  Raise(true, entity, index, current);
  for (std::size_t k = 0; k < subscriptions_.size(); ++k)
    if (subscriptions_[k].updated)
      subscriptions_[k].observer->OnEntityUpdated(*this, entity, index, previous, current);
}

std::size_t GroupBase::EntityRoom() const {
  return context_->capacity();
}

void GroupBase::AddSilently(Entity* entity) {
  if (members_.full()) members_.MakeRoom(EntityRoom());
  members_.Add(entity);
}

void GroupBase::Validate(Entity* entity, int index, IComponent* keyComponent, bool present, bool replacing) {
  const bool contains = members_.Contains(entity);
  // A replace re-enters only an existing member, whose key may change; otherwise the entity must
  // be outside and match as if slot `index` were already in state `present`.
  const bool enters = replacing ? contains : !contains && matcher_.MatchesWith(*entity, index, present);
  if (!enters) return;
  for (IGroupValidator* v : validators_) v->CheckAdd(entity, keyComponent);
}

void GroupBase::Raise(bool added, Entity* entity, int index, IComponent* component) {
  // Indexed loop: an observer may subscribe another one meanwhile.
  for (std::size_t k = 0; k < subscriptions_.size(); ++k) {
    // Not read again after the call below, because a subscription made by the observer may
    // reallocate the vector.
    const Subscription& s = subscriptions_[k];
    if (added && s.added) {
      s.observer->OnEntityAdded(*this, entity, index, component);
    } else if (!added && s.removed) {
      s.observer->OnEntityRemoved(*this, entity, index, component);
    }
  }
}

void GroupBase::DropCurrentSnapshot() {
  // A buffer still held is left out of the free list here; its last ReleaseSnapshot puts it there.
  if (current_->holders == 0) freeBuffers_.push_back(current_);
  current_ = nullptr;
}

// Calls with no membership change between them share one buffer: two give holders == 2 and a
// single copy.
GroupBase::SnapshotBuffer* GroupBase::AcquireSnapshot() {
  if (!current_) {
    if (freeBuffers_.empty()) {
      current_ = buffers_.emplace_back(std::make_unique<SnapshotBuffer>()).get();
    } else {
      current_ = freeBuffers_.back();
      freeBuffers_.pop_back();
    }
    members_.CopyTo(current_->entities);
  }
  ++current_->holders;
  return current_;
}

void GroupBase::ReleaseSnapshot(SnapshotBuffer* buffer) {
  // The current buffer stays off the free list even at zero holders, as it can still serve the
  // next AcquireSnapshot.
  if (--buffer->holders == 0 && buffer != current_) freeBuffers_.push_back(buffer);
}

}  // namespace quarnel::ecs
