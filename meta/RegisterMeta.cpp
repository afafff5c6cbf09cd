/*
 * Connects the menu code to the game: types first, then named system factories, then a
 * configuration loader and the installed curtain and catalogues. Registering a factory builds no
 * system; the object is made when the registry's factory is called with the contexts and services.
 * The names are the lookup keys, so they must match what the rest of the game asks for.
 */
#include "meta/RegisterMeta.h"

#include <memory>
#include <type_traits>

#include "meta/MetaTypes.h"
#include "meta/chests/ChestSystems.h"
#include "meta/chests/SCRChests.h"
#include "meta/cloud/CloudSaveSystems.h"
#include "meta/dailies/DailySystems.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/CurrencySystems.h"
#include "meta/economy/PurchaseCatalogue.h"
#include "meta/hero/ChoosenHeroSystem.h"
#include "meta/hud/RegisterHud.h"
#include "meta/inventory/InventorySystems.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/level/LevelSystems.h"
#include "meta/level/SCRLevelUpStats.h"
#include "meta/menu/CombatCatalogue.h"
#include "meta/menu/MenuCatalogue.h"
#include "meta/settings/LanguageSystem.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopSystem.h"
#include "meta/windows/BackActionsSystem.h"
#include "meta/windows/GUIPreloader.h"
#include "meta/windows/WindowSystems.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/scenes/SceneCurtain.h"

namespace {
// These two objects have static storage because Install receives their addresses; a local in
// RegisterMeta would leave dangling pointers behind.
PreloaderCurtain curtain;
CombatCatalogue catalogue;

// Registering twice (tests build several engines) keeps the first factory.
template <class T>
void Add(GameRegistry& registry, const char* name) {
  if (registry.Has(name)) return;
  // The lambda captures nothing, so a factory depends on its type and arguments alone. The
  // constructor taking both contexts and services is preferred when T has one; otherwise T must be
  // constructible from the contexts alone, or the instantiation does not compile.
  registry.Register(name, [](Contexts& contexts, Services& services) {
    if constexpr (std::is_constructible_v<T, Contexts&, Services&>)
      return std::make_shared<T>(contexts, services);
    else
      return std::make_shared<T>(contexts);
  });
}
}  // namespace

void RegisterMeta(GameRegistry& registry) {
  RegisterMetaTypes();
  // Runs before the Add calls below, so a name it has put into the registry keeps its factory and
  // the later Add for that name is skipped.
  RegisterHud(registry);
  Add<BackActionsSystem>(registry, "BackActionsSystem");
  Add<GUICloudSaveFeature>(registry, "GUICloudSaveFeature");
  Add<WindowsFeature>(registry, "WindowsFeature");
  Add<MoneySystem>(registry, "MoneySystem");
  Add<PremiumSystem>(registry, "PremiumSystem");
  Add<BuyCheckSystem>(registry, "BuyCheckSystem");
  Add<EquipWeaponsSystem>(registry, "EquipWeaponsSystem");
  Add<WeaponAddInventory>(registry, "WeaponAddInventory");
  Add<MinusWeaponSystem>(registry, "MinusWeaponSystem");
  Add<LevelUpSystem>(registry, "LevelUpSystem");
  Add<GenerateNextLvlSystem>(registry, "GenerateNextLvlSystem");
  Add<GenerateRandomChest>(registry, "GenerateRandomChest");
  Add<ChestProgressSystem>(registry, "ChestProgressSystem");
  Add<RewardChestSystem>(registry, "RewardChestSystem");
  Add<LevelSystem>(registry, "LevelSystem");
  Add<DifficultySystem>(registry, "DifficultySystem");
  Add<CalculateLevelSystem>(registry, "CalculateLevelSystem");
  Add<LevelStatsSystem>(registry, "LevelStatsSystem");
  Add<ShopSystem>(registry, "ShopSystem");
  Add<DailyTaskSystem>(registry, "DailyTaskSystem");
  Add<DailySaveSystem>(registry, "DailySaveSystem");
  Add<ChoosenHeroSystem>(registry, "ChoosenHeroSystem");
  Add<LanguageSystem>(registry, "LanguageSystem");
  // The menu's configurations are read and checked when the game starts: a broken file stops the start-up
  // naming its file, entry and rule, instead of failing in a window later.
  registry.AddConfigurationLoader([](Services& services) {
    ContentCatalogue& content = *services.content;
    // The returned configurations are dropped on purpose: the call is made for the reading and
    // checking it causes. A new menu configuration needs its own line here to be covered at
    // start-up.
    content.Get<SCRShopConfig>();
    content.Get<SCRChests>();
    content.Get<SCRDailyTasks>();
    content.Get<SCRDescription>();
    content.Get<SCRLevelUpStats>();
  });
  SceneCurtain::Install(&curtain);
  // One catalogue object serves behind both interfaces, so the menu and the purchases read through
  // the same instance.
  MenuCatalogue::Install(&catalogue);
  PurchaseCatalogue::Install(&catalogue);
}
