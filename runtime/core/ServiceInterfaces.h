#pragma once

#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/Queries.h"

class Contexts;
class GameEntity;
class IView;
namespace quarnel {
class SceneObject;
class Transform;
namespace navigation {
class Path;
}
}  // namespace quarnel

class IPoolService {
 public:
  virtual ~IPoolService() = default;
  virtual quarnel::SceneObject& GetObject(const std::string& path, quarnel::Vector3 position,
                                          quarnel::Quaternion rotation) = 0;
  virtual void AddObjects(const std::string& path, int count) = 0;
  virtual void InitPool() = 0;
};

class IPhysicsService {
 public:
  virtual ~IPhysicsService() = default;
  virtual int SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                         std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) = 0;
  virtual void EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) = 0;
};

class INavigationService {
 public:
  virtual ~INavigationService() = default;
  virtual bool CalculatePath(quarnel::Vector3 from, quarnel::Vector3 to, quarnel::navigation::Path& path) = 0;
  virtual bool SamplePosition(quarnel::Vector3 position, quarnel::Vector3& result) = 0;
  virtual bool SetRandomPosition(quarnel::Vector3 center, float minRadius, float maxRadius,
                                 quarnel::Vector3& result) = 0;
};

class IControllsService {
 public:
  virtual ~IControllsService() = default;
  virtual quarnel::Vector2 GetControlls(quarnel::Vector2 axis) = 0;
};

class IViewService {
 public:
  virtual ~IViewService() = default;
  virtual int RegisterView(GameEntity* entity, quarnel::SceneObject& object) = 0;
  virtual void LoadAssetView(const std::string& assetPath, Contexts& contexts, GameEntity* entity,
                             quarnel::Vector3 position, quarnel::Quaternion rotation,
                             quarnel::Transform* parent) = 0;
  virtual int AddLoadView(GameEntity* to, const std::string& asset, quarnel::Vector3 position,
                          quarnel::Quaternion rotation, quarnel::Transform* parent) = 0;
};
