/*
 * Changes an entity's components and tracks who holds it. A change checks its arguments, lets
 * validators refuse, writes the slot, its filled bit and the count, and only then tells the
 * context, so groups see the finished state. A record that leaves a slot goes to the slot's pool
 * last, after the groups have handled the change. Destroy empties the slots the same way and hands
 * the entity to the context, which reuses it once no owner is left.
 */
#include "platform/ecs/Entity.h"

#include <algorithm>
#include <bit>

#include "platform/ecs/ContextBase.h"

namespace quarnel::ecs {

// Called once per object, right after construction; the context then sets slots_ and stride_
// itself.
void Entity::Attach(ContextBase* context, std::uint32_t id, int totalComponents, ComponentPool* pools) {
  context_ = context;
  id_ = id;
  totalComponents_ = totalComponents;
  pools_ = pools;
  // One bit per slot, rounded up to whole words: 256 slots need 4 and fit inline, 257 need 5 and
  // go to the heap, where make_unique zeroes them.
  const int words = (totalComponents + 63) / 64;
  if (words > static_cast<int>(std::size(inlineFilled_))) {
    filledHeap_ = std::make_unique<std::uint64_t[]>(words);
    filled_ = filledHeap_.get();
  }
}

std::string Entity::ToString() const {
  return "Entity_" + std::to_string(creationIndex_) + " (" + (context_ ? context_->name() : "no context") +
         ")";
}

// GetComponent also ends here for an index out of range, which then appears as "#index" in the
// text.
void Entity::ThrowMissing(int index, const char* op) const {
  const std::string name = context_->ComponentName(index);
  throw MissingComponentError(
      std::string("Cannot ") + op + " component " + name + " of " + ToString() + ": it is not present.",
      "Check whether the entity has " + name + " first.");
}

void Entity::ThrowDestroyed(int index, const char* op) const {
  throw DestroyedEntityError(
      ToString() + " is destroyed; cannot " + op + " component " + context_->ComponentName(index) + ".",
      "Do not keep entities past their destruction; hold an EntityHandle and test alive().");
}

void Entity::ThrowNoSlot(int index) const {
  throw EcsError("No component slot #" + std::to_string(index) + " in " + ToString() + ": the context has " +
                     std::to_string(totalComponents_) + " component slots.",
                 "Use the slot constants of the context's component lookup.");
}

// Forwards to the context because Entity.h only declares ContextBase, so the MakeRecord template
// there cannot call it directly.
void* Entity::RecordStorage(int index, std::size_t size, std::size_t align) {
  return context_->RecordStorage(index, size, align);
}

void Entity::AdoptRecord(IComponent* record) {
  context_->AdoptRecord(record);
}

void Entity::ThrowAlreadyHas(int index) const {
  const std::string name = context_->ComponentName(index);
  throw AlreadyHasComponentError(
      "Cannot add component " + name + " to " + ToString() + ": it is already present.",
      "Replace it instead, or check whether the entity has " + name + " first.");
}

void Entity::ThrowNullRecord(int index) const {
  throw EcsError(
      "Cannot put a null record into component " + context_->ComponentName(index) + " of " + ToString() + ".",
      "Make records with CreateComponent; use RemoveComponent to empty a slot.");
}

// Every check comes before the first write, so a failed add leaves the entity unchanged and the
// record with the caller, not in the pool.
void Entity::AddComponent(int index, IComponent* component) {
  RequireSlot(index, "add");
  if (Slot(index)) ThrowAlreadyHas(index);
  if (!component) ThrowNullRecord(index);
  if (context_->needsValidation()) context_->Validate(this, index, component, true, false);
  Slot(index) = component;
  // Slot 70 is bit 6 of word 1: 70 >> 6 = 1 and 70 & 63 = 6.
  filled_[index >> 6] |= std::uint64_t{1} << (index & 63);
  ++componentCount_;
  context_->ComponentAdded(this, index, component);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
  RequireSlot(index, "replace");
  IComponent* previous = Slot(index);
  if (!previous) {
    AddComponent(index, component);
    return;
  }
  if (!component) ThrowNullRecord(index);
  if (context_->needsValidation()) context_->Validate(this, index, component, true, true);
  // The slot stays filled, so the bit and the count need no change.
  Slot(index) = component;
  context_->ComponentReplaced(this, index, previous, component);
  // Not before the groups are done: once pooled, the record can be taken and refilled while they
  // still read its old fields. Replacing a record by itself must not pool it, as it is still in
  // the slot.
  if (previous != component) ReturnRecord(index, previous);
}

void Entity::RemoveComponent(int index) {
  RequireSlot(index, "remove");
  if (!Slot(index)) ThrowMissing(index, "remove");
  if (context_->needsValidation()) context_->Validate(this, index, Slot(index), false, false);
  RemoveAt(index);
}

// Shared by RemoveComponent and Destroy. It neither checks nor validates, because Destroy calls it
// on an entity that is already disabled. Groups find the slot empty and get the old record as an
// argument.
void Entity::RemoveAt(int index) {
  IComponent* previous = Slot(index);
  Slot(index) = nullptr;
  filled_[index >> 6] &= ~(std::uint64_t{1} << (index & 63));
  --componentCount_;
  context_->ComponentRemoved(this, index, previous);
  ReturnRecord(index, previous);
}

void Entity::ReturnRecord(int index, IComponent* record) {
  // A flag's one shared record comes back from every entity that drops it; the pool keeps it once, so it
  // does not grow with the number of entities that held the flag at once.
  ComponentPool& pool = pools_[index];
  if (!pool.empty() && pool.back() == record) return;
  pool.push_back(record);
}

void Entity::SetFlag(int index, bool value, IComponent* sharedInstance) {
  // HasComponent is false for an index out of range and for a destroyed entity, so clearing a flag
  // there does nothing, while setting one fails further down.
  if (HasComponent(index) == value) return;
  if (!value) {
    RemoveComponent(index);
    return;
  }
  ComponentPool& pool = GetComponentPool(index);
  if (pool.empty()) {
    AddComponent(index, sharedInstance);
    return;
  }
  // Taken off the pool only once the add succeeded, so a refused add loses nothing.
  AddComponent(index, pool.back());
  pool.pop_back();
}

void Entity::Destroy() {
  if (!enabled_) {
    throw DestroyedEntityError(ToString() + " is already destroyed.",
                               "Destroy an entity once; hold an EntityHandle and test alive().");
  }
  // It also makes RequireSlot refuse an add from a handler, so a word that has been emptied stays
  // empty and the loop ends.
  enabled_ = false;  // a disabled entity enters no group while its components go
  const int words = (totalComponents_ + 63) / 64;
  // The lowest set bit goes first, which gives index order; bit 6 of word 1 is slot 64 + 6 = 70.
  // The count ends the loop early when the remaining words are empty.
  for (int w = 0; w < words && componentCount_ > 0; ++w) {
    // Re-read the word each step: removing one component raises events but never fills a slot.
    while (filled_[w]) RemoveAt(w * 64 + std::countr_zero(filled_[w]));
  }
  // The context's hold lasts until this call, so an owner that releases during the removals cannot
  // send a half-emptied entity to reuse.
  context_->EntityDestroyed(this);
}

bool Entity::IsRetainedBy(const void* owner) const {
  if (owner == context_) return retainedByContext_;
  return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

void Entity::Retain(const void* owner) {
  if (owner == context_) {
    if (retainedByContext_) ThrowAlreadyRetained();
    retainedByContext_ = true;
    return;
  }
  for (const void* o : owners_)
    if (o == owner) ThrowAlreadyRetained();
  owners_.push_back(owner);  // room for the usual number was made with the entity object
}

// Both branches test before they change anything, so a refused release leaves the owners as they
// were. The context may let go of a live entity while another owner remains; that owner then
// cannot release it until it is destroyed.
void Entity::Release(const void* owner) {
  if (owner == context_) {
    if (!retainedByContext_) ThrowNotRetained();
    if (owners_.empty() && enabled_) ThrowReleasedWhileEnabled();
    retainedByContext_ = false;
  } else {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) ThrowNotRetained();
    if (owners_.size() == 1 && !retainedByContext_ && enabled_) ThrowReleasedWhileEnabled();
    *it = owners_.back();
    // The last owner has taken the freed place, so removal moves one element and the order of
    // owners is not kept.
    owners_.pop_back();
  }
  // Reached with no hold left only when the entity is disabled, since the checks above refuse that
  // for a live one.
  if (owners_.empty() && !retainedByContext_) context_->EntityReleased(this);
}

void Entity::ThrowAlreadyRetained() const {
  throw AlreadyRetainedError(ToString() + " is already retained by this owner.",
                             "Each owner retains an entity once and releases it once.");
}

void Entity::ThrowNotRetained() const {
  throw NotRetainedError(ToString() + " is not retained by this owner; cannot release it.",
                         "Release only entities the owner retained.");
}

void Entity::ThrowReleasedWhileEnabled() const {
  throw ReleasedWhileEnabledError(ToString() + " would lose its last owner while still enabled.",
                                  "Destroy the entity instead of releasing it.");
}

}  // namespace quarnel::ecs
