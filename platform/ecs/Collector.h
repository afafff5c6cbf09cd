#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ecs/Group.h"

namespace quarnel::ecs {

// Notes the entities for which one of its (group, event) triggers fired: each at most once between clears,
// in order of first noting. It retains every noted entity (owner = the collector) until cleared, so a noted
// entity may be destroyed but is not reused meanwhile. Collecting starts at construction.
class CollectorBase : public IGroupObserver {
 public:
  using Trigger = std::pair<GroupBase*, GroupEvent>;

  explicit CollectorBase(std::vector<Trigger> triggers);
  CollectorBase(const CollectorBase&) = delete;
  CollectorBase& operator=(const CollectorBase&) = delete;
  ~CollectorBase() override;

  // Subscribe to the triggers (idempotent).
  void Activate();
  // Unsubscribe and drop the noted entities.
  void Deactivate();
  void ClearCollectedEntities();
  int count() const { return static_cast<int>(collected_.size()); }

  // The noted entities in order of first noting; valid until the collector changes.
  const std::vector<Entity*>& collected() const { return collected_; }

  void OnEntityAdded(GroupBase& group, Entity* entity, int index, IComponent* component) override;
  void OnEntityRemoved(GroupBase& group, Entity* entity, int index, IComponent* component) override;

 private:
  void Note(Entity* entity);

  std::vector<Trigger> triggers_;
  std::vector<Entity*> collected_;
  std::vector<std::uint64_t> marks_;  // bit Entity::entityId(): set while noted
  bool active_ = false;
};

// A collector that hands out its entities as the context's own entity type.
template <class TEntity>
class Collector : public CollectorBase {
 public:
  using CollectorBase::CollectorBase;
  // Valid until the next change of the collector; do not keep.
  EntityRange<TEntity> collectedEntities() const {
    return EntityRange<TEntity>(collected().data(), collected().size());
  }
};

}  // namespace quarnel::ecs
