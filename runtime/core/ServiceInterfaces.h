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

// Scene objects reused by resource path, one set per play scene. The objects belong to the current scene;
// a returned reference stays valid until the scene is unloaded or the engine destroys the object.
class IPoolService {
 public:
  virtual ~IPoolService() = default;
  // A free object of `path` (a loaded template's copy when none is free), placed at position/rotation in
  // world space and switched on. The first object of a new path keeps its template's own active state.
  // An Error when InitPool was not called for this scene or the path holds no object template.
  virtual quarnel::SceneObject& GetObject(const std::string& path, quarnel::Vector3 position,
                                          quarnel::Quaternion rotation) = 0;
  // Fills the path's set up to `count` objects; the new ones are switched off. Same errors as GetObject.
  virtual void AddObjects(const std::string& path, int count) = 0;
  // Starts empty sets for the current scene; call once when a play scene starts, before any GetObject.
  virtual void InitPool() = 0;
};

// The current scene's collider queries for the systems.
class IPhysicsService {
 public:
  virtual ~IPhysicsService() = default;
  // Colliders touched by a sphere of `radius` (world units) moved from `position` along `direction` by
  // one radius, triggers ignored, nearest first; writes at most buffer.size() hits and returns how many.
  virtual int SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                         std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) = 0;
  // Gives current's entity an IdCollider listing the view ids of the hit colliders that carry a view;
  // nothing when none does or the entity is gone.
  virtual void EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) = 0;
};

// Points and paths on the current scene's navigation mesh (world units).
class INavigationService {
 public:
  virtual ~INavigationService() = default;
  // Fills `path` with corners from `from` to `to`; false when no path was found.
  virtual bool CalculatePath(quarnel::Vector3 from, quarnel::Vector3 to, quarnel::navigation::Path& path) = 0;
  // The mesh point nearest `position` (within 10 units, else the nearest mesh edge); false, and result
  // zero, when the mesh has none.
  virtual bool SamplePosition(quarnel::Vector3 position, quarnel::Vector3& result) = 0;
  // SamplePosition of a random point between minRadius and maxRadius from `center` in the ground plane.
  virtual bool SetRandomPosition(quarnel::Vector3 center, float minRadius, float maxRadius,
                                 quarnel::Vector3& result) = 0;
};

// Stick input as the player sees it on screen.
class IControllsService {
 public:
  virtual ~IControllsService() = default;
  // The stick vector (-1..1 per axis) turned into the ground plane by the camera's yaw.
  virtual quarnel::Vector2 GetControlls(quarnel::Vector2 axis) = 0;
};

// Binds scene objects to Game entities, giving the entity an Id first when it has none.
class IViewService {
 public:
  virtual ~IViewService() = default;
  // Binds an object that already exists and runs its composers; returns the entity's id. An Error when the
  // object's root has no view.
  virtual int RegisterView(GameEntity* entity, quarnel::SceneObject& object) = 0;
  // Binds a pooled object of `assetPath` now, then places it under `parent` (may be null) at
  // position/rotation in world space.
  virtual void LoadAssetView(const std::string& assetPath, Contexts& contexts, GameEntity* entity,
                             quarnel::Vector3 position, quarnel::Quaternion rotation,
                             quarnel::Transform* parent) = 0;
  // Asks for the asset to be bound later (a LoadAsset component, taken up by the load pass); returns the
  // entity's id.
  virtual int AddLoadView(GameEntity* to, const std::string& asset, quarnel::Vector3 position,
                          quarnel::Quaternion rotation, quarnel::Transform* parent) = 0;
};
