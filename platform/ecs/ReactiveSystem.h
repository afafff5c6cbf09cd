#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Systems.h"

namespace quarnel::ecs {

// Runs Execute(entities) over the entities its collector noted since the last pass that pass Filter.
// The trigger is handed to the base constructor (collecting starts there):
//   class HealthEventSystem final : public ecs::ReactiveSystem<GameEntity> {
//    public:
//     explicit HealthEventSystem(Contexts& c) : ReactiveSystem(*c.game, GameMatcher::Health().Added()) {}
//     bool Filter(GameEntity* e) override { return e->hasHealth(); }
//     void Execute(const std::vector<GameEntity*>& entities) override;
//     using ReactiveSystem::Execute;  // keeps Execute() visible next to the override above
//   };
// Execute(): when something was collected, keeps each noted entity for which Filter is true (retaining it),
// clears the collector, calls Execute(kept) when any was kept, and releases the kept entities afterwards,
// also when Execute throws (the exception propagates; the collector stays cleared).
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
 public:
  void Execute() final;
  virtual bool Filter(TEntity* entity) = 0;
  virtual void Execute(const std::vector<TEntity*>& entities) = 0;

  void Activate() override { collector_->Activate(); }
  void Deactivate() override { collector_->Deactivate(); }
  void Clear() override { collector_->ClearCollectedEntities(); }

 protected:
  ReactiveSystem(Context<TEntity>& context, const TriggerOnEvent& trigger)
      : collector_(context.CreateCollector({trigger})) {}
  ReactiveSystem(Context<TEntity>& context, std::initializer_list<TriggerOnEvent> triggers)
      : collector_(context.CreateCollector(triggers)) {}
  explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector) : collector_(std::move(collector)) {}

  Collector<TEntity>& collector() { return *collector_; }

 private:
  void ReleaseBuffer() {
    for (TEntity* e : buffer_) e->Release(this);
    buffer_.clear();
  }

  std::unique_ptr<Collector<TEntity>> collector_;
  std::vector<TEntity*> buffer_;
};

template <class TEntity>
void ReactiveSystem<TEntity>::Execute() {
  if (collector_->count() == 0) return;
  // As much room as the collector has, so the buffer grows only when the collector did.
  if (buffer_.capacity() < static_cast<std::size_t>(collector_->count()))
    buffer_.reserve(collector_->collected().capacity());
  struct Guard {
    ReactiveSystem* system;
    ~Guard() { system->ReleaseBuffer(); }
  } guard{this};
  for (TEntity* e : collector_->collectedEntities()) {
    if (Filter(e)) {
      e->Retain(this);
      buffer_.push_back(e);
    }
  }
  collector_->ClearCollectedEntities();
  if (!buffer_.empty()) Execute(buffer_);
}

}  // namespace quarnel::ecs
