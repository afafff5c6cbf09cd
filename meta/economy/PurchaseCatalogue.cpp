/*
 * Keeps one shared pointer to the installed catalogue and hands out a throwing fallback while it
 * is null, so callers of Get can use the reference without a null check.
 */
#include "meta/economy/PurchaseCatalogue.h"

#include "platform/core/Error.h"

namespace {
class MissingCatalogue final : public IPurchaseCatalogue {
 public:
  WeaponInfo Weapon(int /*id*/) const override {
    throw quarnel::Error("no weapon catalogue is installed", "Register the combat area before start-up.");
  }
  ShopPrice HeroPrice(int /*hero*/) const override {
    throw quarnel::Error("no hero catalogue is installed", "Register the combat area before start-up.");
  }
};

MissingCatalogue missing;
const IPurchaseCatalogue* installed = nullptr;
}  // namespace

const IPurchaseCatalogue& PurchaseCatalogue::Get() {
  return installed ? *installed : missing;
}
void PurchaseCatalogue::Install(const IPurchaseCatalogue* catalogue) {
  // A later Install replaces the earlier catalogue without an error.
  installed = catalogue;
}
