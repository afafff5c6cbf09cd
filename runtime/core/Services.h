#pragma once

#include <memory>

#include "runtime/core/IdService.h"
#include "runtime/core/ServiceInterfaces.h"

class ContentCatalogue;
class EntitySaveLoader;
namespace quarnel {
class Engine;
}

// The one services record of an application run, handed to every feature that needs the engine.
struct Services {
  Services();
  ~Services();

  // The game's configuration content; systems take what they read from it when they are built.
  std::shared_ptr<ContentCatalogue> content;
  std::unique_ptr<IControllsService> controlls;  // replaced for every play scene
  std::unique_ptr<IdService> id;
  std::unique_ptr<INavigationService> navigation;
  std::unique_ptr<IPhysicsService> physics;
  std::unique_ptr<IPoolService> pool;
  std::unique_ptr<EntitySaveLoader> saveLoader;
  std::unique_ptr<IViewService> view;

  // The engine the services run on (not owned): systems take its layers, device, input and scenes from
  // here in their constructors instead of asking for the current engine.
  quarnel::Engine* engine = nullptr;
};
