#pragma once

#include <functional>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"

// Carries out the purchase request Buy in "Global Clean": pays through the price check and, on success,
// runs the requester's callback, the purchase-complete pop-up and the grant. The request lives one pass;
// the cleanup removes it. The payment and the grant touch the records (StoreWrite), so that the file
// takes them only together.
class BuyCheckSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity>,
                             public quarnel::ecs::ICleanupSystem {
 public:
  explicit BuyCheckSystem(Contexts& contexts);
  void Cleanup() override;

  // The success chain of a request (exposed for the video path, which may end after the request is gone).
  static std::function<void()> SuccessChain(GlobalContext& global, int type, int value,
                                            std::function<void()> onPurchase);
  // The grant of a type, ending with BoughtShop (not for Other).
  static void Grant(GlobalContext& global, int type, int value);
  // Called by a request's callback when what it sells is gone by the time the payment lands (a video that
  // ends after the stock ran out): the pop-up and the grant of that chain are skipped.
  static void DeclineGrant();

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};
