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
    marks_[e->entityId() >> 6] &= ~(std::uint64_t{1} << (e->entityId() & 63));
    e->Release(this);
  }
  collected_.clear();
}

void CollectorBase::Note(Entity* entity) {
  const std::uint32_t id = entity->entityId();
  const std::uint32_t word = id >> 6;
  const std::uint64_t bit = std::uint64_t{1} << (id & 63);
  // Sized to the context's room, so the marks grow only when the context does.
  if (word >= marks_.size())
    marks_.resize(std::max<std::size_t>(word + 1, (entity->context().capacity() + 63) / 64), 0);
  if (marks_[word] & bit) return;
  // As much room as the watched groups have, so the list grows only when they did.
  if (collected_.size() == collected_.capacity()) {
    std::size_t room = 0;
    for (const Trigger& t : triggers_) room += t.first->room();
    collected_.reserve(std::max(room, 2 * collected_.capacity() + 1));
  }
  entity->Retain(this);
  marks_[word] |= bit;
  collected_.push_back(entity);
}

void CollectorBase::OnEntityAdded(GroupBase&, Entity* entity, int, IComponent*) {
  Note(entity);
}

void CollectorBase::OnEntityRemoved(GroupBase&, Entity* entity, int, IComponent*) {
  Note(entity);
}

}  // namespace quarnel::ecs
