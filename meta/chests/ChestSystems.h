#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/ReactiveSystem.h"

// Chest requests in order. A replace of the Global Lootbox counts as one request too; requests made in
// one pass are all kept (the component alone would keep only the last).
// Process-wide; a new Global tree clears it.
struct ChestRequests {
  static void Request(int kind);
  static bool empty();
  // The oldest request; only when not empty.
  static int Pop();
  static void Clear();
};

// Rolls one queued chest per pass while no reward is waiting: the coins, the weapons and the luck. The
// Global Lootbox holds the kind being opened, for the chest window.
class GenerateRandomChest final : public quarnel::ecs::IReactiveSystem {
 public:
  explicit GenerateRandomChest(Contexts& contexts);
  void Execute() override;
  void Activate() override { _collector->Activate(); }
  void Deactivate() override { _collector->Deactivate(); }
  void Clear() override { _collector->ClearCollectedEntities(); }

 private:
  GlobalContext& _global;
  std::unique_ptr<quarnel::ecs::Collector<GlobalEntity>> _collector;
};

// Copies the luck into the chest record and asks for the store to be written.
class ChestProgressSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit ChestProgressSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// Pays a rolled chest out: the coins at once, each weapon as a request to the inventory.
class RewardChestSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit RewardChestSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};
