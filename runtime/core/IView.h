#pragma once

#include <string>

#include "platform/core/Math.h"

class Contexts;
class GameEntity;
struct Services;
namespace quarnel {
class SceneObject;
}

// A scene object bound to a Game entity, held in its View component.
class IView {
 public:
  virtual ~IView() = default;

  virtual int Id() const = 0;
  virtual quarnel::Vector3 Position() const = 0;
  virtual void Position(quarnel::Vector3 value) = 0;
  virtual quarnel::Vector3 Forward() const = 0;
  virtual void Forward(quarnel::Vector3 value) = 0;
  virtual quarnel::Quaternion Rotation() const = 0;
  virtual void Rotation(quarnel::Quaternion value) = 0;
  virtual quarnel::SceneObject* Go() const = 0;
  virtual bool Active() const = 0;  // the object's own flag
  virtual void Active(bool value) = 0;
  // The bound entity; null once it was destroyed (or reused).
  virtual GameEntity* Entity() const = 0;
  virtual int Layer() const = 0;
  virtual bool HasLink() const = 0;
  virtual const std::string& AssetPath() const = 0;
  // Binds the object to `entity` and runs its composers with the run's contexts and services.
  virtual void InitView(Contexts& contexts, Services& services, GameEntity* entity,
                        const std::string& path) = 0;
};
