#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Math.h"

namespace quarnel {
class Scene;
class SceneObject;
}  // namespace quarnel

namespace quarnel::e2e {

// What the scripted player reads of a running stage: everything it could see on the screen.
namespace PlayField {

GameEntity* Player(Contexts& contexts);
Vector3 PositionOf(GameEntity* entity);
// The nearest awake, living enemy, if any.
GameEntity* NearestAwakeEnemy(Contexts& contexts, Vector3 from);
// The centre of the nearest arena that is neither won nor fighting; the boss's only when no other is left.
std::optional<Vector3> NearestOpenArena(Contexts& contexts, Vector3 from);
// The nearest pickup lying on the floor (not yet flying to the player), skipping `ignored` ids.
GameEntity* NearestPickup(Contexts& contexts, Vector3 from, const std::vector<int>& ignored);
// The nearest health pack lying on the floor.
GameEntity* NearestHealthPack(Contexts& contexts, Vector3 from);
// The nearest booster pickup still standing, and the stage's finish.
std::optional<Vector3> NearestBooster(Vector3 from);
std::optional<Vector3> Finish();

// An active object named `name` at or below `root`.
SceneObject* FindBelow(SceneObject& root, const char* name);
// For each (name, slot): the first active object of that name in `scene`, or null; one pass over the scene.
void FindEach(const Scene& scene, std::initializer_list<std::pair<const char*, SceneObject**>> wanted);
// The centre of a UI object on the screen (pixels, origin bottom-left).
Vector2 ScreenCentre(SceneObject& object);

}  // namespace PlayField
}  // namespace quarnel::e2e
