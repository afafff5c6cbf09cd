#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/ecs/Systems.h"

class Contexts;
class SCRLocation;
struct Services;

// A start-up step an area above the runtime builds: what is registered, else the placeholder.
template <class Signature>
class GameHook {
 public:
  using Function = std::function<Signature>;

  explicit GameHook(Function placeholder) : placeholder_(std::move(placeholder)) {}

  // Replaces the placeholder; an empty function puts it back.
  void Register(Function function) { function_ = std::move(function); }
  bool registered() const { return static_cast<bool>(function_); }

  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return (function_ ? function_ : placeholder_)(std::forward<Args>(args)...);
  }

 private:
  Function placeholder_;
  Function function_;
};

// What the areas above the runtime (levels, combat, ai, meta, services) put into the system trees and the
// play scene's start-up. The trees keep their order in runtime/roots and name their members there; each
// area registers the members it builds in one function of its own (`RegisterCombat(GameRegistry&)`), which
// the application calls before start-up. A member nobody registered is a placeholder that logs once.
class GameRegistry {
 public:
  using SystemFactory = std::function<std::shared_ptr<quarnel::ecs::ISystem>(Contexts&, Services&)>;

  // The registry the application fills and the scene roots read.
  static GameRegistry& global();

  // The factory of the tree member `name` ("InputFeature"); an Error when the name already has one, since
  // two areas cannot build one member.
  void Register(const std::string& name, SystemFactory factory);
  bool Has(std::string_view name) const;
  // The registered member names, in name order.
  std::vector<std::string> Names() const;
  // The member `name` as its factory makes it; without a factory, a placeholder saying that `owner` builds
  // it. A factory that returns nothing is an Error naming the member.
  std::shared_ptr<quarnel::ecs::ISystem> Make(std::string_view name, std::string_view owner,
                                              Contexts& contexts, Services& services) const;

  // The play scene's start-up and the location look.
  // The location index for a difficulty (placeholder: the first location).
  GameHook<int(int difficulty)> locationIndexForDifficulty;
  // The location's look: sky, camera, shader globals, matcap, the objects it creates.
  GameHook<void(Contexts&, Services&, int currentLocation)> applyLocationLook;
  // The level builder's routine; sets `finished` when the level stands (placeholder: at its first step).
  GameHook<quarnel::Routine(Contexts&, Services&, std::shared_ptr<bool> finished)> buildLevel;
  // Sets the global "_SpecMatcap" texture from the location configuration (Helpers.SetGlobalMatcap).
  GameHook<void(Services&, int location)> setGlobalMatcap;
  // The global controller's start-up creates the advertising wrapper (AdsWrapper.Instance).
  GameHook<void()> createAdsWrapper;
  // The running location's configuration for the Game context's LocationConfig (placeholder: none).
  GameHook<std::shared_ptr<SCRLocation>(int currentLocation)> locationConfig;
  // Writes the cloud copy of the progress through the games service (ServicesWrapper.SaveGame).
  GameHook<void()> servicesSaveGame;

  // Configuration an area loads and checks when the global controller starts, after the services exist
  // and before the saved progress is read (so stored weapon ids are checked against the catalogue). A
  // loader that throws stops the start-up with its message.
  using ConfigurationLoader = std::function<void(Services&)>;
  void AddConfigurationLoader(ConfigurationLoader loader);
  void LoadConfigurations(Services& services) const;

  GameRegistry();

 private:
  std::map<std::string, SystemFactory, std::less<>> factories_;
  std::vector<ConfigurationLoader> configurationLoaders_;
};
