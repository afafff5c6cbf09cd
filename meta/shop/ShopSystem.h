#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

struct Services;
namespace quarnel {
class Device;
}

// Draws the day's stock at start-up on a new UTC day, or restores the saved one; mirrors every change of
// the stock into the shop record and asks for the store to be written. The day is the UTC date of the
// services' device.
class ShopSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity>,
                         public quarnel::ecs::IInitializeSystem {
 public:
  ShopSystem(Contexts& contexts, Services& services);
  void Initialize() override;
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
  quarnel::Device& _device;
};
