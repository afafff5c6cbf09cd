/*
 * Collects what the areas build, so that the system trees and the start-up can run while some
 * areas are still absent. Factories are stored by member name, and Make calls them with the
 * contexts and services; a name without a factory yields a PendingSystem. The hooks begin with the
 * placeholders below until a function is registered. Registration has to come before Make, because
 * a placeholder that was already handed out is not replaced.
 */
#include "runtime/core/GameRegistry.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "runtime/core/PendingSystem.h"

namespace {
int FirstLocation(int /*difficulty*/) {
  LogNotBuiltOnce("SCRAllLocations.GetLocation", "levels: location configuration");
  return 0;
}

void NoLocationLook(Contexts&, Services&, int /*currentLocation*/) {
  LogNotBuiltOnce("SCRLocation look (objsCreate, sky, camera, shader globals, matcap)",
                  "levels: location configuration");
}

// The coroutine holds its own copy of the shared flag, which keeps it alive until the routine
// runs. The flag is set although nothing was built, since it is how a level builder reports that
// the level stands.
quarnel::Routine NoLevel(Contexts&, Services&, std::shared_ptr<bool> finished) {
  LogNotBuiltOnce("DTTestController.GenerateRooms", "levels: level builder");
  *finished = true;
  // This makes the function a coroutine; without it there would be no Routine to return.
  co_return;
}

// Unlike the other placeholders, this one warns at every call, with the location in the text.
void NoMatcap(Services&, int location) {
  // The location configuration (SCRAllLocations) belongs to the levels; until it exists, nothing is set.
  quarnel::Log::Warning("Helpers.SetGlobalMatcap(" + std::to_string(location) +
                        "): no location configuration yet, matcap not set");
}
void NoAdsWrapper() {
  LogNotBuiltOnce("AdsWrapper.Instance", "services: advertising");
}
std::shared_ptr<SCRLocation> NoLocationConfig(int /*currentLocation*/) {
  LogNotBuiltOnce("LocationConfig (SCRAllLocations)", "levels: location configuration");
  return nullptr;
}
void NoCloudSave() {
  LogNotBuiltOnce("ServicesWrapper.SaveGame", "services: games service");
}
}  // namespace

GameRegistry::GameRegistry()
    : locationIndexForDifficulty(FirstLocation),
      applyLocationLook(NoLocationLook),
      buildLevel(NoLevel),
      setGlobalMatcap(NoMatcap),
      createAdsWrapper(NoAdsWrapper),
      locationConfig(NoLocationConfig),
      servicesSaveGame(NoCloudSave) {}

GameRegistry& GameRegistry::global() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  static GameRegistry registry;
  return registry;
}

void GameRegistry::Register(const std::string& name, SystemFactory factory) {
  if (!factory) throw quarnel::Error("tree member \"" + name + "\" registered without a factory");
  // emplace leaves the first factory in place when the name exists, so a duplicate throws without
  // changing the registry.
  if (!factories_.emplace(name, std::move(factory)).second)
    throw quarnel::Error("tree member \"" + name + "\" is registered twice",
                         "one area builds each member: check the areas' registration functions");
}

bool GameRegistry::Has(std::string_view name) const {
  // The map's std::less<> lets a string_view be looked up without building a string.
  return factories_.find(name) != factories_.end();
}

std::vector<std::string> GameRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

std::shared_ptr<quarnel::ecs::ISystem> GameRegistry::Make(std::string_view name, std::string_view owner,
                                                          Contexts& contexts, Services& services) const {
  auto found = factories_.find(name);
  if (found == factories_.end())
    return std::make_shared<PendingSystem>(std::string(name), std::string(owner));
  // The factory runs at each call and nothing is cached, so asking twice for one name can give two
  // separate systems.
  auto member = found->second(contexts, services);
  if (!member) throw quarnel::Error("the factory of tree member \"" + std::string(name) + "\" made nothing");
  return member;
}

void GameRegistry::AddConfigurationLoader(ConfigurationLoader loader) {
  // An empty function would otherwise fail only when LoadConfigurations calls it, far from the
  // area that registered it.
  if (!loader) throw quarnel::Error("a configuration loader was registered without a function");
  configurationLoaders_.push_back(std::move(loader));
}

void GameRegistry::LoadConfigurations(Services& services) const {
  // Loaders run in the order they were added; if one throws, those after it do not run.
  for (const ConfigurationLoader& load : configurationLoaders_) load(services);
}
