/*
 * Keeps one process-wide pointer to the menu's hero and weapon catalogue and falls back to a
 * built-in empty one, so callers of Get always receive a usable reference.
 */
#include "meta/menu/MenuCatalogue.h"

#include "platform/core/Error.h"

namespace {
class MissingCatalogue final : public IMenuCatalogue {
 public:
  int HeroCount() const override { return 0; }
  std::string PlayerGo(int /*hero*/) const override {
    throw quarnel::Error("no hero catalogue is installed", "Register the menus before start-up.");
  }
  std::string WeaponModel(int /*weaponId*/) const override {
    throw quarnel::Error("no weapon catalogue is installed", "Register the menus before start-up.");
  }
};

MissingCatalogue missing;
const IMenuCatalogue* installed = nullptr;
}  // namespace

const IMenuCatalogue& MenuCatalogue::Get() {
  // Decided on each call, so a reference kept across an Install still refers to the earlier
  // catalogue.
  return installed ? *installed : missing;
}
void MenuCatalogue::Install(const IMenuCatalogue* catalogue) {
  installed = catalogue;
}
