#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityRange.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Matcher.h"

namespace quarnel::ecs {

class GroupBase;

// Receives a group's events (collectors and entity indices). Called synchronously from the change.
class IGroupObserver {
 public:
  virtual ~IGroupObserver() = default;
  virtual void OnEntityAdded(GroupBase& group, Entity* entity, int index, IComponent* component) = 0;
  virtual void OnEntityRemoved(GroupBase& group, Entity* entity, int index, IComponent* component) = 0;
  // Only for observers subscribed with SubscribeUpdated: raised after removed + added of a replace.
  virtual void OnEntityUpdated(GroupBase&, Entity*, int, IComponent* /*previous*/, IComponent* /*current*/) {}
};

// Checks a change before it is committed (entity indices refuse duplicate keys here).
class IGroupValidator {
 public:
  virtual ~IGroupValidator() = default;
  // `entity` is about to enter the group (or re-enter through a replace) with `component`; throw to refuse.
  virtual void CheckAdd(Entity* entity, IComponent* component) = 0;
};

// The live set of a context's entities that match a matcher, in order of entering, stable under removal.
// Membership changes only through component add, replace, remove and entity destroy.
class GroupBase {
 public:
  GroupBase(ContextBase& context, Matcher matcher);
  GroupBase(const GroupBase&) = delete;
  GroupBase& operator=(const GroupBase&) = delete;
  virtual ~GroupBase();

  const Matcher& matcher() const { return matcher_; }
  ContextBase& context() const { return *context_; }
  int count() const { return members_.count(); }
  // Members the group holds before it must grow; lists that copy its members size themselves by it.
  std::size_t room() const { return members_.room(); }
  bool ContainsEntity(const Entity* e) const;

  // Observers are called in subscription order; subscribing twice for one event is ignored.
  void Subscribe(IGroupObserver* observer, GroupEvent event);
  void SubscribeUpdated(IGroupObserver* observer);
  void Unsubscribe(IGroupObserver* observer);
  void AddValidator(IGroupValidator* validator);
  void RemoveValidator(IGroupValidator* validator);
  bool hasValidators() const { return !validators_.empty(); }

  // Implementation of the typed snapshot: a buffer copied from the members that stays untouched while it is
  // held, however the group changes meanwhile. Buffers are recycled, so no allocation once warm.
  struct SnapshotBuffer {
    std::vector<Entity*> entities;
    int holders = 0;
  };
  SnapshotBuffer* AcquireSnapshot();
  void ReleaseSnapshot(SnapshotBuffer* buffer);

 protected:
  Entity* SingleEntity() const;  // nullptr when empty; SingleEntityError when more than one
  template <class F>
  void ForEachMember(F f) const {
    members_.ForEach(f);
  }

 private:
  friend class ContextBase;

  // Called by the context for a change of slot `index` of `entity`. The slot's role in the matcher decides
  // what the change can do to membership, so most changes need no full match.
  enum class SlotRole : std::uint8_t { AllOf, AnyOf, NoneOf, Several };
  SlotRole RoleOf(int index) const;

  void HandleAdded(Entity* entity, int index, IComponent* component, SlotRole role) {
    switch (role) {
      case SlotRole::AllOf:
      case SlotRole::AnyOf:
        if (!members_.Contains(entity) && entity->isEnabled() && matcher_.MatchesInContext(*entity))
          Enter(entity, index, component);
        break;
      case SlotRole::NoneOf:
        if (members_.Contains(entity)) Leave(entity, index, component);
        break;
      case SlotRole::Several:
        HandleAny(entity, index, component);
        break;
    }
  }
  void HandleRemoved(Entity* entity, int index, IComponent* component, SlotRole role) {
    switch (role) {
      case SlotRole::AllOf:
        if (members_.Contains(entity)) Leave(entity, index, component);
        break;
      case SlotRole::AnyOf:
        if (members_.Contains(entity) && !matcher_.MatchesInContext(*entity)) Leave(entity, index, component);
        break;
      case SlotRole::NoneOf:
        if (!members_.Contains(entity) && entity->isEnabled() && matcher_.MatchesInContext(*entity))
          Enter(entity, index, component);
        break;
      case SlotRole::Several:
        HandleAny(entity, index, component);
        break;
    }
  }
  void HandleAny(Entity* entity, int index, IComponent* component) {
    if (entity->isEnabled() && matcher_.MatchesInContext(*entity)) {
      if (!members_.Contains(entity)) Enter(entity, index, component);
    } else if (members_.Contains(entity)) {
      Leave(entity, index, component);
    }
  }
  [[gnu::always_inline]] void Enter(Entity* entity, int index, IComponent* component) {
    if (members_.full()) members_.MakeRoom(EntityRoom());
    members_.Add(entity);
    Changed();
    if (!subscriptions_.empty()) Raise(true, entity, index, component);
  }
  [[gnu::always_inline]] void Leave(Entity* entity, int index, IComponent* component) {
    members_.Remove(entity);
    Changed();
    if (!subscriptions_.empty()) Raise(false, entity, index, component);
  }
  // A replace keeps membership; members raise removed, added, updated.
  void HandleReplaced(Entity* entity, int index, IComponent* previous, IComponent* current) {
    if (!subscriptions_.empty() && members_.Contains(entity)) RaiseReplaced(entity, index, previous, current);
  }
  void RaiseReplaced(Entity* entity, int index, IComponent* previous, IComponent* current);
  // A group never holds more members than its context has entity ids: one that outgrows its first room takes
  // room for all of them, so it grows again only once the context's room has grown.
  std::size_t EntityRoom() const;
  // Adds an entity that already matches (group creation); raises nothing.
  void AddSilently(Entity* entity);
  void Validate(Entity* entity, int index, IComponent* keyComponent, bool present, bool replacing);
  void Changed() {
    if (current_) DropCurrentSnapshot();
  }
  void DropCurrentSnapshot();
  void Raise(bool added, Entity* entity, int index, IComponent* component);

  struct Subscription {
    IGroupObserver* observer;
    bool added;
    bool removed;
    bool updated;
  };
  Subscription& SubscriptionOf(IGroupObserver* observer);

  ContextBase* context_;
  Matcher matcher_;
  EntitySet members_;
  std::vector<Subscription> subscriptions_;
  std::vector<IGroupValidator*> validators_;
  std::vector<std::unique_ptr<SnapshotBuffer>> buffers_;
  std::vector<SnapshotBuffer*> freeBuffers_;
  SnapshotBuffer* current_ = nullptr;  // snapshot of the present membership, null when stale
};

template <class TEntity>
class Group;

// Members of a group at the time GetEntities() was called; safe to iterate while the group changes.
// Keep it for the pass only (it holds one of the group's recycled buffers).
template <class TEntity>
class GroupSnapshot {
 public:
  GroupSnapshot(GroupBase* group, GroupBase::SnapshotBuffer* buffer) : group_(group), buffer_(buffer) {}
  GroupSnapshot(GroupSnapshot&& o) noexcept : group_(o.group_), buffer_(o.buffer_) { o.buffer_ = nullptr; }
  GroupSnapshot& operator=(GroupSnapshot&& o) noexcept {
    if (this != &o) {
      Drop();
      group_ = o.group_;
      buffer_ = o.buffer_;
      o.buffer_ = nullptr;
    }
    return *this;
  }
  ~GroupSnapshot() { Drop(); }

  EntityIterator<TEntity> begin() const { return EntityIterator<TEntity>(buffer_->entities.data()); }
  EntityIterator<TEntity> end() const {
    return EntityIterator<TEntity>(buffer_->entities.data() + buffer_->entities.size());
  }
  std::size_t size() const { return buffer_->entities.size(); }
  bool empty() const { return buffer_->entities.empty(); }
  TEntity* operator[](std::size_t i) const { return static_cast<TEntity*>(buffer_->entities[i]); }

 private:
  void Drop() {
    if (buffer_) group_->ReleaseSnapshot(buffer_);
    buffer_ = nullptr;
  }
  GroupBase* group_;
  GroupBase::SnapshotBuffer* buffer_;
};

// A group of a context with entity type TEntity; the context creates it (GetGroup) and owns it.
template <class TEntity>
class Group : public GroupBase {
 public:
  using GroupBase::GroupBase;

  bool ContainsEntity(const TEntity* e) const { return GroupBase::ContainsEntity(e); }
  // None (nullptr) when empty, the entity when it holds one; SingleEntityError when more.
  TEntity* GetSingleEntity() const { return static_cast<TEntity*>(SingleEntity()); }
  // A snapshot of the members: for (auto* e : group.GetEntities()) { ... }
  GroupSnapshot<TEntity> GetEntities() { return GroupSnapshot<TEntity>(this, AcquireSnapshot()); }
  // Clears `buffer` and copies the members into it; returns it.
  std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
    buffer.clear();
    // As much room as the group has, so a kept buffer grows only when the group did.
    if (buffer.capacity() < static_cast<std::size_t>(count())) buffer.reserve(room());
    ForEachMember([&buffer](Entity* e) { buffer.push_back(static_cast<TEntity*>(e)); });
    return buffer;
  }
};

}  // namespace quarnel::ecs
