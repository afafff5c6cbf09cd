#pragma once

#include <memory>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"

namespace quarnel::ecs {

// A reactive system over several collectors (of one or several contexts) whose entities share the type
// TBase (an entity class, or an interface each entity class implements). Each pass merges the collected
// entities in collector order without duplicates, keeps those that pass Filter, clears all collectors, calls
// Execute(kept) and releases them as ReactiveSystem does.
//   DestroyEntitySystem(Contexts& c) {
//     AddCollector(c.game->CreateCollector(GameMatcher::FullDestroy()));
//     AddCollector(c.ui->CreateCollector(UiMatcher::DestroyEntity())); ... }
template <class TBase>
class MultiReactiveSystem : public IReactiveSystem {
 public:
  void Execute() final;
  virtual bool Filter(TBase* entity) = 0;
  virtual void Execute(const std::vector<TBase*>& entities) = 0;

  void Activate() override {
    for (auto& c : collectors_) c.collector->Activate();
  }
  void Deactivate() override {
    for (auto& c : collectors_) c.collector->Deactivate();
  }
  void Clear() override {
    for (auto& c : collectors_) c.collector->ClearCollectedEntities();
  }

 protected:
  MultiReactiveSystem() = default;

  // Call from the constructor, once per trigger collector; TEntity must convert to TBase*.
  template <class TEntity>
  void AddCollector(std::unique_ptr<Collector<TEntity>> collector) {
    collectors_.push_back(
        {std::move(collector), [](Entity* e) -> TBase* { return static_cast<TEntity*>(e); }});
  }

 private:
  struct Source {
    std::unique_ptr<CollectorBase> collector;
    TBase* (*convert)(Entity*);
  };
  void ReleaseKept() {
    for (Entity* e : kept_) e->Release(this);
    kept_.clear();
    buffer_.clear();
  }

  std::vector<Source> collectors_;
  std::vector<Entity*> kept_;
  std::vector<TBase*> buffer_;
};

template <class TBase>
void MultiReactiveSystem<TBase>::Execute() {
  bool any = false;
  for (auto& c : collectors_) any = any || c.collector->count() > 0;
  if (!any) return;
  struct Guard {
    MultiReactiveSystem* system;
    ~Guard() { system->ReleaseKept(); }
  } guard{this};
  for (auto& c : collectors_) {
    for (Entity* e : c.collector->collected()) {
      if (e->IsRetainedBy(this)) continue;  // already kept from an earlier collector
      TBase* typed = c.convert(e);
      if (!Filter(typed)) continue;
      e->Retain(this);
      kept_.push_back(e);
      buffer_.push_back(typed);
    }
  }
  for (auto& c : collectors_) c.collector->ClearCollectedEntities();
  if (!buffer_.empty()) Execute(buffer_);
}

}  // namespace quarnel::ecs
