#pragma once

#include <string>

#include "platform/core/Math.h"

class Contexts;
class GameEntity;
struct Services;
namespace quarnel {
class SceneObject;
}

// A scene object bound to a Game entity, held in its View component. The object belongs to its scene (often
// to the pool); the View pointer is valid while the object lives, and the object removes it when destroyed.
class IView {
 public:
  virtual ~IView() = default;

  // The bound entity's Id when it was bound.
  virtual int Id() const = 0;
  // Position, Forward and Rotation are the object's, in world space.
  virtual quarnel::Vector3 Position() const = 0;
  virtual void Position(quarnel::Vector3 value) = 0;
  virtual quarnel::Vector3 Forward() const = 0;
  virtual void Forward(quarnel::Vector3 value) = 0;
  virtual quarnel::Quaternion Rotation() const = 0;
  virtual void Rotation(quarnel::Quaternion value) = 0;
  // The object itself; never null.
  virtual quarnel::SceneObject* Go() const = 0;
  virtual bool Active() const = 0;  // the object's own flag
  virtual void Active(bool value) = 0;
  // The bound entity; null once it was destroyed (or reused).
  virtual GameEntity* Entity() const = 0;
  virtual int Layer() const = 0;
  // True while the object is linked to a Game entity.
  virtual bool HasLink() const = 0;
  // The resource path it was bound from (the object's name for objects that already existed).
  virtual const std::string& AssetPath() const = 0;
  // Binds the object to `entity` (which must have an Id), gives the entity the object's Position and
  // Rotation, and runs its composers with the run's contexts and services.
  virtual void InitView(Contexts& contexts, Services& services, GameEntity* entity,
                        const std::string& path) = 0;
};
