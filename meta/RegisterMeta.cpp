#include "meta/RegisterMeta.h"

#include <memory>

#include "meta/MetaTypes.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/CurrencySystems.h"
#include "meta/economy/PurchaseCatalogue.h"
#include "meta/menu/CombatCatalogue.h"
#include "meta/menu/MenuCatalogue.h"
#include "meta/windows/BackActionsSystem.h"
#include "meta/windows/GUIPreloader.h"
#include "meta/windows/WindowSystems.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/scenes/SceneCurtain.h"

namespace {
PreloaderCurtain curtain;
CombatCatalogue catalogue;

// Registering twice (tests build several engines) keeps the first factory.
template <class T>
void Add(GameRegistry& registry, const char* name) {
  if (registry.Has(name)) return;
  registry.Register(name, [](Contexts& contexts, Services&) { return std::make_shared<T>(contexts); });
}
}  // namespace

void RegisterMeta(GameRegistry& registry) {
  RegisterMetaTypes();
  Add<BackActionsSystem>(registry, "BackActionsSystem");
  Add<WindowsFeature>(registry, "WindowsFeature");
  Add<MoneySystem>(registry, "MoneySystem");
  Add<PremiumSystem>(registry, "PremiumSystem");
  Add<BuyCheckSystem>(registry, "BuyCheckSystem");
  SceneCurtain::Install(&curtain);
  MenuCatalogue::Install(&catalogue);
  PurchaseCatalogue::Install(&catalogue);
}
