#pragma once

#include <memory>

#include "runtime/core/IdService.h"
#include "runtime/core/ServiceInterfaces.h"

class EntitySaveLoader;

// The one services record of an application run, handed to every feature that needs the engine.
struct Services {
  Services();
  ~Services();

  std::unique_ptr<IControllsService> controlls;  // replaced for every play scene
  std::unique_ptr<IdService> id;
  std::unique_ptr<INavigationService> navigation;
  std::unique_ptr<IPhysicsService> physics;
  std::unique_ptr<IPoolService> pool;
  std::unique_ptr<EntitySaveLoader> saveLoader;
  std::unique_ptr<IViewService> view;
};
