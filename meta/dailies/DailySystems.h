#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/UiComponents.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

struct Services;
namespace quarnel {
class Device;
}

// Counts one kind of event at once, inside the change that raised it: an entity entering its group or a
// component of the group replaced.
class DailyObserver final : public quarnel::ecs::IGroupObserver {
 public:
  using Condition = std::function<int(quarnel::ecs::IComponent* component)>;
  // Without a condition every event counts 1.
  explicit DailyObserver(Condition condition = {}) : _condition(std::move(condition)) {}

  // Listens to `group` alone (an earlier group is left); the group must outlive the observer or Stop.
  void Observe(quarnel::ecs::GroupBase& group);
  void Stop();

  // Each runs with the amount of every counted event (the condition's result, which may be 0).
  std::vector<std::function<void(int amount)>> completeAction;

  void OnEntityAdded(quarnel::ecs::GroupBase& group, quarnel::ecs::Entity* entity, int index,
                     quarnel::ecs::IComponent* component) override;
  void OnEntityRemoved(quarnel::ecs::GroupBase&, quarnel::ecs::Entity*, int,
                       quarnel::ecs::IComponent*) override {}

 private:
  Condition _condition;
  quarnel::ecs::GroupBase* _group = nullptr;
};

// Starts or restores the day's tasks at start-up and counts the five kinds of event into them. The day is
// the UTC date of the services' device.
class DailyTaskSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::ITearDownSystem {
 public:
  DailyTaskSystem(Contexts& contexts, Services& services);
  ~DailyTaskSystem() override;
  void Initialize() override;
  void TearDown() override;

 private:
  Contexts& _contexts;
  quarnel::Device& _device;
  std::array<DailyObserver, SCRDailyTasks::ObserveKinds> _observeSystem;
};

// Mirrors the day's tasks into the daily record.
class DailySaveSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit DailySaveSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// The claims of the daily window. Each checks eligibility and the taken mark first: a claim that is not
// allowed grants nothing. True when something was claimed.
namespace DailyClaims {
bool TaskComplete(GlobalContext& global, const SCRDailyTasks& config, int task);
bool RewardTaken(GlobalContext& global, const SCRDailyTasks& config, int reward);
}  // namespace DailyClaims
