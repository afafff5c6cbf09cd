#include "platform/ecs/Collector.h"

#include <algorithm>

#include "platform/ecs/ContextBase.h"

namespace quarnel::ecs {

CollectorBase::CollectorBase(std::vector<Trigger> triggers) : triggers_(std::move(triggers)) {
  // Noted entities are marked by their id, which is only unique within one context.
  for (const Trigger& t : triggers_) {
    if (&t.first->context() != &triggers_.front().first->context()) {
      throw EcsError("A collector watches groups of contexts " + triggers_.front().first->context().name() +
                         " and " + t.first->context().name() + ".",
                     "Use one collector per context (a multi-reactive system combines several).");
    }
  }
  Activate();
}

CollectorBase::~CollectorBase() {
  Deactivate();
}

void CollectorBase::Activate() {
  if (active_) return;
  for (auto& [group, event] : triggers_) group->Subscribe(this, event);
  active_ = true;
}

void CollectorBase::Deactivate() {
  if (active_) {
    for (auto& trigger : triggers_) trigger.first->Unsubscribe(this);
    active_ = false;
  }
  ClearCollectedEntities();
}

void CollectorBase::ClearCollectedEntities() {
  for (Entity* e : collected_) {
    marks_[e->entityId()] = 0;
    e->Release(this);
  }
  collected_.clear();
}

void CollectorBase::Note(Entity* entity) {
  const std::uint32_t id = entity->entityId();
  if (id >= marks_.size()) {
    // Sized to the context's room, so the marks and the list grow only when the context does.
    const std::size_t room = std::max<std::size_t>(id + 1, entity->context().capacity());
    marks_.resize(room, 0);
    collected_.reserve(room);
  }
  if (marks_[id]) return;
  entity->Retain(this);
  marks_[id] = 1;
  collected_.push_back(entity);
}

void CollectorBase::OnEntityAdded(GroupBase&, Entity* entity, int, IComponent*) {
  Note(entity);
}

void CollectorBase::OnEntityRemoved(GroupBase&, Entity* entity, int, IComponent*) {
  Note(entity);
}

}  // namespace quarnel::ecs
