/*
 * Ties an index to its group for its whole lifetime: it is hooked up as observer, to follow
 * entities in and out, and as validator, to refuse a taken key beforehand. Destruction undoes both
 * through group_, so the group must outlive the index.
 */
#include "platform/ecs/EntityIndex.h"

namespace quarnel::ecs {

EntityIndexBase::EntityIndexBase(std::string name, GroupBase& group)
    : name_(std::move(name)), group_(&group) {
  group.Subscribe(this, GroupEvent::AddedOrRemoved);
  group.AddValidator(this);
}

EntityIndexBase::~EntityIndexBase() {
  group_->Unsubscribe(this);
  group_->RemoveValidator(this);
}

void EntityIndexBase::ThrowDuplicate(const std::string& keyText, Entity* holder, Entity* incoming) const {
  throw DuplicateKeyError("Entity index '" + name_ + "' of context " + group_->context().name() + ": key " +
                              keyText + " is already taken by " + holder->ToString() + "; " +
                              incoming->ToString() + " cannot take it.",
                          "Give every entity of the index a distinct key.");
}

}  // namespace quarnel::ecs
