#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

class Contexts;
class GameContext;
class GameEntity;
struct Services;
namespace quarnel {
class Layers;
class SceneObject;
class Sequence;
namespace physics {
class Collider;
}
}  // namespace quarnel

// Small functions that systems of every area use.
class Helpers {
 public:
  // The entity's Position; the entity must have one.
  static quarnel::Vector3 Position(GameEntity* entity);
  // The forward vector of the entity's view; the entity must have a view.
  static quarnel::Vector3 Forward(GameEntity* entity);
  // The Game entity whose Id is the entity's WeaponChoosen; null when none has it.
  static GameEntity* GetChoosenWeapon(GameEntity* entity, Contexts& contexts);

  // Every layer but the "Reward" layer of `layers` and the owner's view layer.
  static int GetWeaponLayerMask(const quarnel::Layers& layers, GameEntity* owner);
  // As above, without the weapon's IgnoreLayers when it has them.
  static int GetWeaponLayerMask(const quarnel::Layers& layers, GameEntity* owner, GameEntity* weapon);
  // The mask of every layer but the two; layer numbers are taken modulo 32 (a missing layer, -1, is 31).
  static int LayerMaskWithout(int layerA, int layerB);

  // Spawn weight of an enemy at a stage: maxCost at its preferred stage, minCost two or more stages away,
  // linear in between, truncated toward zero. Spawn has the ints minCost, maxCost and prefareStage.
  template <class Spawn>
  static int GetCost(const Spawn& spawn, int stage) {
    const double t = std::clamp(std::abs(static_cast<double>(stage) - spawn.prefareStage) * 0.5, 0.0, 1.0);
    const double w = spawn.maxCost + (static_cast<double>(spawn.minCost) - spawn.maxCost) * t;
    return static_cast<int>(w);
  }

  // Sets the global "_SpecMatcap" texture from the location configuration.
  static void SetGlobalMatcap(Services& services, int location);

  // A new empty sequence owned by a new entity of `game` (TweenObj), so that the tween system ends both.
  static std::shared_ptr<quarnel::Sequence> GetSequence(GameContext& game);

  // True when the object is linked to an entity; `entity` is that Game entity (null for another context).
  static bool HasCurrentEntity(const quarnel::SceneObject& object, GameEntity*& entity);
  static bool HasCurrentEntity(const quarnel::SceneObject& object);
  // HasCurrentEntity on the collider's rigid body's object, or on its own object when it has none.
  static bool ColliderHasParentEntity(const quarnel::physics::Collider& collider, GameEntity*& entity);

  // A random option in [0, count) where option `type` weighs weightValue + 1 and every other option 1
  // (a weightValue below 0 weighs all alike).
  static int GetType(int type, int count, int weightValue);
};
