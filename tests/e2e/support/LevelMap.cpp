#include "tests/e2e/support/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/BakeSettings.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace quarnel::e2e {
namespace {

constexpr float kClimb = 0.4f;

// Characters and pickups move: only what stands still is level.
bool Moves(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* body = t->object().GetComponent<physics::Rigidbody>(); body && !body->isKinematic)
      return true;
  return false;
}

}  // namespace

LevelMap::LevelMap() = default;
LevelMap::~LevelMap() = default;

void LevelMap::Clear() {
  world_.reset();
  baked_ = false;
}

bool LevelMap::Bake(int walkerLayer) {
  Clear();
  navigation::BakeSource source;
  const physics::CollisionMatrix& matrix = physics::Physics::current().world().matrix();
  for (physics::BoxCollider* box : Objects::FindAllOfType<physics::BoxCollider>()) {
    if (box->isTrigger || !box->enabled() || Moves(box->object())) continue;
    const Transform& t = box->transform();
    const Vector3 c = box->center, h = box->size * 0.5f;
    if (std::fabs(box->size.y * t.lossyScale().y) <= kClimb) {
      source.AddBoxTop(t, c, box->size);
      continue;
    }
    if (!matrix.Collides(walkerLayer, box->object().layer())) continue;  // the walker passes through it
    Vector3 lo = t.TransformPoint(c - h), hi = lo;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local{c.x + ((corner & 1) ? h.x : -h.x), c.y + ((corner & 2) ? h.y : -h.y),
                          c.z + ((corner & 4) ? h.z : -h.z)};
      const Vector3 p = t.TransformPoint(local);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    source.AddBox((lo + hi) * 0.5f, hi - lo);
  }
  if (source.indices.empty()) return false;
  world_ = std::make_unique<navigation::NavigationWorld>();
  navigation::BakeSettings settings;
  // Narrower than the hero, so the one-block gaps between the stage's walls stay open on the map.
  settings.agentRadius = 0.3f;
  settings.cellSize = 0.2f;
  try {
    world_->Bake(source, settings);
  } catch (const Error&) {
    world_.reset();
    return false;
  }
  baked_ = true;
  return true;
}

std::vector<Vector3> LevelMap::Path(Vector3 from, Vector3 to, bool* complete) const {
  std::vector<Vector3> corners;
  if (complete) *complete = false;
  if (!world_) return corners;
  navigation::Path path;
  // Either end against a wall or in an obstacle: the nearest point of the floor.
  // The goal at the walker's height: a pickup floats, a trigger box stands above the floor.
  Vector3 start = from, end{to.x, from.y, to.z};
  world_->SamplePosition(from, 2.0f, &start);
  world_->SamplePosition(end, 4.0f, &end);
  if (!world_->CalculatePath(start, end, &path) || path.status == navigation::PathStatus::Invalid)
    return corners;
  if (complete) *complete = path.status == navigation::PathStatus::Complete;
  corners.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
  return corners;
}

}  // namespace quarnel::e2e
