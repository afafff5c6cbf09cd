#pragma once

#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ContextBase.h"
#include "platform/ecs/EntityIndex.h"

namespace quarnel::ecs {

// A context of entities of class TEntity (derived from Entity). A generated context derives from this:
//   class GameContext : public ecs::Context<GameEntity> {
//    public: GameContext() : Context(GameComponentsLookup::TotalComponents, 0, Info()) {} };
// The context knows its slots' names and record types only; the records' fields are described once, by
// their registrations with the engine's type registry, which blueprints and saves read through.
template <class TEntity>
class Context : public ContextBase {
 public:
  // Entities are made as `new TEntity()` (one factory per entity class) and never freed before the context.
  Context(int totalComponents, int startCreationIndex, ContextInfo info)
      : ContextBase(totalComponents, startCreationIndex, std::move(info), &MakeEntity, sizeof(TEntity)) {
    static_assert(std::is_base_of_v<Entity, TEntity>);
    static_assert(alignof(TEntity) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  }

  // Reuses a destroyed entity when one is free; enabled, empty, next creation index; the context retains it.
  TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }

  // The one group of this context for matchers equal to `matcher`, built on first request.
  Group<TEntity>& GetGroup(const Matcher& matcher) {
    return static_cast<Group<TEntity>&>(GetGroupBase(matcher, &MakeGroup));
  }

  // Collector of Added on the group of `matcher`.
  std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher& matcher) {
    return CreateCollector({matcher.Added()});
  }
  std::unique_ptr<Collector<TEntity>> CreateCollector(std::initializer_list<TriggerOnEvent> triggers) {
    std::vector<CollectorBase::Trigger> list;
    for (const TriggerOnEvent& t : triggers) list.emplace_back(&GetGroup(t.matcher), t.event);
    return std::make_unique<Collector<TEntity>>(std::move(list));
  }

  // Clears `buffer` and copies the live entities into it, in creation order.
  std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
    buffer.clear();
    ForEachEntity([&buffer](Entity* e) { buffer.push_back(static_cast<TEntity*>(e)); });
    return buffer;
  }

 private:
  static Entity* MakeEntity(void* storage) { return new (storage) TEntity(); }
  static GroupBase* MakeGroup(ContextBase& context, const Matcher& matcher) {
    return new Group<TEntity>(context, matcher);
  }
};

}  // namespace quarnel::ecs
