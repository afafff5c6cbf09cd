/*
 * Brings up the real main menu without a display, for tests that play through it. The constructor
 * registers the types and copies the shipped content into the harness once; each launch then makes
 * a new engine, empties the contexts, installs the catalogues and loads the scene, in that order.
 * Helpers find objects by path and press page buttons as a player would.
 */
#include "tests/meta/ShippedMenu.h"

#include <ctime>
#include <filesystem>
#include <sstream>

#include "combat/config/CombatConfig.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "data/Contexts.h"
#include "meta/RegisterMeta.h"
#include "meta/chests/SCRChests.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/shop/SCRShopConfig.h"
#include "platform/core/Error.h"
#include "platform/engine/Device.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/RuntimeTypes.h"
#include "services/ServicesButtons.h"
#include "tests/support/SourceDir.h"

ShippedMenu::ShippedMenu() {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  RegisterMeta(GameRegistry::global());
  RegisterServicesTypes();  // the settings window carries the games-service buttons
  const std::filesystem::path source = quarnel::testing::SourceDir();
  for (const auto& file : std::filesystem::recursive_directory_iterator(source / "content"))
    if (file.is_regular_file()) {
      // Two relative paths are needed: reading starts from the source folder, writing from the
      // content folder. So content/Configs/CNFChests.json is stored as Configs/CNFChests.json.
      const auto relative = std::filesystem::relative(file.path(), source);
      h.WriteContent(std::filesystem::relative(file.path(), source / "content").generic_string(),
                     quarnel::testing::ReadSourceFile(relative));
    }
}

void ShippedMenu::Launch() {
  h.RestartEngine();
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 1280, 720});
  quarnel::ui::UiSystem::Install(h.engine());
  quarnel::ui::UiSystem::Of(h.engine()).SetScreenSize({1280, 720});
  h.engine().device().SetUtcClock([] { return std::time_t{1798329600}; });  // 2026-12-27
  Contexts::sharedInstance().Reset();
  // Must follow the reset, because the catalogues are put into the global context that the reset
  // clears.
  InstallCombatCatalogues(ContentCatalogue::current(), *Contexts::sharedInstance().global);
  // A failed ASSERT returns from this function only, so the calling test goes on.
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  h.Step(3);
}

void ShippedMenu::Restart() {
  h.Step(5);
  Launch();
}

quarnel::SceneObject& ShippedMenu::At(const std::string& path) {
  std::stringstream parts(path);
  std::string name;
  std::getline(parts, name, '/');
  quarnel::SceneObject* at = quarnel::Objects::Find(name);
  // Goes down one name at a time and takes the first child that matches. A missing step leaves
  // null, which ends the loop and throws with the full path.
  while (at && std::getline(parts, name, '/')) {
    quarnel::SceneObject* next = nullptr;
    for (std::size_t i = 0; i < at->childCount() && !next; ++i)
      if (at->child(i).name() == name) next = &at->child(i);
    at = next;
  }
  if (!at) throw quarnel::Error("no object " + path);
  return *at;
}

void ShippedMenu::OpenPage(const std::string& button) {
  At("MenuCanvas/MainPage/Pages/" + button).GetComponent<quarnel::ui::Button>()->Click();
  h.Step(30);
}
