#pragma once

#include <vector>

#include "data/values/ShopValues.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Label;
}

// Shows a price: the icon of its currency (spriteTypes is indexed by the currency number, so index 2 is
// a spare), the amount, the watch-a-video marker for Ads, or the localised "FREE" for a zero price.
class GUIPriceField final : public quarnel::Behaviour {
 public:
  // Shows only the icon of the price's currency; a zero or empty amount hides every icon.
  void SetPrice(const ShopPrice& price);

  quarnel::ui::Label* txt = nullptr;
  std::vector<quarnel::SceneObject*> spriteTypes;
  quarnel::SceneObject* wathVideoObj = nullptr;
};
