/*
 * Answers questions about a running stage by searching it afresh on every call, so no state is
 * kept between calls. The searches for enemies, arenas and pickups filter an entity group, while
 * boosters and the finish are looked up as components in the loaded scenes. Both kinds keep the
 * candidate closest on the ground and report nothing found as null or an empty optional. The name
 * searches walk the object tree instead, and what they find can go to the screen-centre helper to
 * get a point to click.
 */
#include "tests/e2e/support/PlayField.h"

#include <algorithm>
#include <limits>

#include "combat/boosters/BoosterTrigger.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RewardRules.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "runtime/shared/Helpers.h"

namespace quarnel::e2e::PlayField {
namespace {

// Height is left out: (0, 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(Vector3 a, Vector3 b) {
  return Vector2{a.x - b.x, a.z - b.z}.magnitude();
}

template <class T>
std::optional<Vector3> NearestObjectOf(Vector3 from) {
  std::optional<Vector3> best;
  for (T* component : Objects::FindAllOfType<T>()) {
    const Vector3 p = component->object().transform().position();
    // The empty test must come first, as `*best` may only be read once a candidate is held.
    if (!best || FlatDistance(from, p) < FlatDistance(from, *best)) best = p;
  }
  return best;
}

}  // namespace

// Null also covers a group holding only dead heroes; ScriptedPlayer::NoteStage compares this
// result with the raw group to tell a death from a stage without a hero.
GameEntity* Player(Contexts& contexts) {
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::Player()).GetEntities())
    if (e->hasPosition() && !e->hasDead()) return e;
  return nullptr;
}

Vector3 PositionOf(GameEntity* entity) {
  return Helpers::Position(entity);
}

GameEntity* NearestAwakeEnemy(Contexts& contexts, Vector3 from) {
  GameEntity* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::AI()).GetEntities()) {
    if (!e->isAIActivated() || e->hasDead() || !e->hasPosition()) continue;
    const float d = FlatDistance(from, PositionOf(e));
    // Strictly less: of two equally near enemies the first in the group stays.
    if (d < bestDistance) bestDistance = d, best = e;
  }
  return best;
}

std::optional<Vector3> NearestOpenArena(Contexts& contexts, Vector3 from) {
  // The boss ends the run: its arena comes after every other.
  std::optional<Vector3> best, boss;
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::Arena()).GetEntities()) {
    if (e->isArenaWon() || e->isArenaActivated()) continue;
    if (e->hasBossArena()) {
      // Kept apart from `best` whatever its distance, so a near boss arena cannot win over a
      // farther ordinary one.
      boss = e->bossArena()->spawnPoint;
      continue;
    }
    std::optional<Vector3> centre;
    // The spawner's own centre is preferred, then the controller's position; an arena with no
    // controller leaves `centre` empty and is passed over.
    if (auto* spawner = dynamic_cast<SpawnerController*>(e->arena()->controller);
        spawner && spawner->transformCenter)
      centre = spawner->transformCenter->position();
    else if (e->arena()->controller)
      centre = e->arena()->controller->object().transform().position();
    if (centre && (!best || FlatDistance(from, *centre) < FlatDistance(from, *best))) best = centre;
  }
  return best ? best : boss;
}

namespace {
// The nearest pickup on the floor (not yet flying to the player) that `wanted` accepts.
template <class Wanted>
GameEntity* NearestLying(Contexts& contexts, Vector3 from, Wanted wanted) {
  GameEntity* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::RewardObj()).GetEntities()) {
    // The id is checked before `wanted` runs, because NearestPickup's test reads it.
    if (e->hasCollectReward() || e->hasCollectedReward() || !e->hasId() || !wanted(*e)) continue;
    const float d = FlatDistance(from, PositionOf(e));
    if (d < bestDistance) bestDistance = d, best = e;
  }
  return best;
}
}  // namespace

GameEntity* NearestPickup(Contexts& contexts, Vector3 from, const std::vector<int>& ignored) {
  return NearestLying(contexts, from, [&](GameEntity& e) {
    return std::find(ignored.begin(), ignored.end(), e.id()->value) == ignored.end();
  });
}

GameEntity* NearestHealthPack(Contexts& contexts, Vector3 from) {
  return NearestLying(contexts, from,
                      [](GameEntity& e) { return e.rewardObj()->rewardId == levels::HEALTHID; });
}

std::optional<Vector3> NearestBooster(Vector3 from) {
  return NearestObjectOf<BoosterTrigger>(from);
}

std::optional<Vector3> Finish() {
  // Measured from the world origin, which matters only if several finishes exist.
  return NearestObjectOf<FinishTrigger>({});
}

SceneObject* FindBelow(SceneObject& root, const char* name) {
  // An inactive object hides its whole subtree, so the search stops here.
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name() == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (SceneObject* found = FindBelow(root.child(i), name)) return found;
  return nullptr;
}

namespace {
// Parents come before children and a filled slot is not overwritten, so the first match wins;
// slots must start out null.
void FindEachBelow(SceneObject& object, std::initializer_list<std::pair<const char*, SceneObject**>> wanted) {
  if (!object.activeInHierarchy()) return;
  for (const auto& [name, slot] : wanted)
    if (!*slot && object.name() == name) *slot = &object;
  for (std::size_t i = 0; i < object.childCount(); ++i) FindEachBelow(object.child(i), wanted);
}
}  // namespace

void FindEach(const Scene& scene, std::initializer_list<std::pair<const char*, SceneObject**>> wanted) {
  // Clears what an earlier search left, which would otherwise count as already found.
  for (const auto& entry : wanted) *entry.second = nullptr;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) FindEachBelow(scene.root(i), wanted);
}

Vector2 ScreenCentre(SceneObject& object) {
  const auto* rect = object.GetComponent<ui::RectTransform>();
  if (!rect) return {};
  const auto corners = rect->worldCorners();
  // Corners 0 and 2 are diagonally opposite: (100, 40) and (300, 80) give (200, 60).
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace quarnel::e2e::PlayField
