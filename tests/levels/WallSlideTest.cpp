// A hero-sized character pressed against the shipped level pieces keeps moving along them: across the
// seams between pieces, round the end of a wall, out of a room's corner, and anywhere on a built stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Bounds.h"

namespace quarnel::levels {
namespace {

class WallSlide : public LevelSceneTest {
 protected:
  void SetUp() override { all = SCRAllLocations::Load(h.engine().resources()); }

  void Piece(const std::string& path, Vector3 at, float yaw = 0) {
    const ObjectTemplate* source = h.engine().resources().LoadTemplate(path);
    ASSERT_NE(source, nullptr) << path;
    Objects::Instantiate(*source, at, Quaternion::Euler(0, yaw, 0));
  }
  // A room's south-west corner at `at`: single wall pieces along x from 1 to `length` and along z the
  // same, the corner piece between them; the room lies to the north-east.
  void StandCorner(const SCRLocation& location, Vector3 at, int length) {
    const std::string& wall = location.wallTypes.back();
    Piece(location.cornerObj, at);
    for (int i = 1; i <= length; ++i) {
      Piece(wall, at + Vector3{float(i), 0, 0});
      Piece(wall, at + Vector3{0, 0, float(i)}, 90);
    }
  }

  physics::CharacterController& Hero(Vector3 feet) {
    SceneObject& hero = Objects::Create("Hero");
    hero.transform().SetPosition(feet);
    auto& controller = hero.AddComponent<physics::CharacterController>();
    controller.radius = 0.5f;  // the heroes' and the enemies' capsules
    controller.height = 2;
    controller.center = {0, 1, 0};
    h.StepFixed();
    return controller;
  }

  // The world boxes of the colliders that stop a walker (those reaching between ankle and head).
  static std::vector<render::Bounds> SolidBoxes() {
    std::vector<render::Bounds> solid;
    for (const physics::BoxCollider* box : Objects::FindAllOfType<physics::BoxCollider>()) {
      if (box->isTrigger || !box->enabled()) continue;
      const Transform& t = box->transform();
      const Vector3 h = box->size * 0.5f;
      Vector3 lo = t.TransformPoint(box->center), hi = lo;
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 w = t.TransformPoint(
            box->center + Vector3{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
      }
      if (hi.y > 0.3f && lo.y < 2) solid.push_back({(lo + hi) * 0.5f, (hi - lo) * 0.5f});
    }
    return solid;
  }

  static Vector3 Walk(physics::CharacterController& hero, Vector3 step, int steps) {
    const Vector3 start = hero.transform().position();
    for (int i = 0; i < steps; ++i) hero.Move(step);
    return hero.transform().position() - start;
  }
};

// Hero speed is a few units a second: 0.1 a step is a fast walk over 50 steps a second.
constexpr float kStep = 0.1f;

// Each walk starts beside the corner of a room whose walls run 12 pieces along x and along z (faces at
// z = 0.5 and x = 0.5), pressing into a wall while walking along it or away from it.
TEST_F(WallSlide, KeepsMovingAlongWallsAndOutOfCorners) {
  struct Case {
    const char* what;
    Vector3 feet, step;
    Vector3 along;  // 60 steps must carry the walker 90 % of their length this way
  } cases[] = {
      {"east along the south wall, pressing south", {2, 0, 1.05f}, {kStep, 0, -kStep * 0.5f}, {1, 0, 0}},
      {"north along the west wall, pressing west", {1.05f, 0, 2}, {-kStep * 0.5f, 0, kStep}, {0, 0, 1}},
      {"past the end of the south wall, pressing south",
       {10, 0, 1.05f},
       {kStep, 0, -kStep * 0.5f},
       {1, 0, 0}},
      {"east out of the corner, pressing south", {1.05f, 0, 1.05f}, {kStep, 0, -kStep}, {1, 0, 0}},
      {"north out of the corner, pressing west", {1.05f, 0, 1.05f}, {-kStep, 0, kStep}, {0, 0, 1}},
  };
  for (std::size_t i = 0; i < all.locations.size(); ++i) {
    SCOPED_TRACE(all.locations[i].cornerObj);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      SCOPED_TRACE(c.what);
      // Every walk has a room of its own, so no walker stands in another's way.
      const Vector3 origin{100.0f * float(i), 0, 100.0f * float(k)};
      StandCorner(all.locations[i], origin, 12);
      physics::CharacterController& hero = Hero(origin + c.feet);
      const Vector3 moved = Walk(hero, c.step, 60);
      EXPECT_GE(Vector3::Dot(moved, c.along), 60 * kStep * 0.9f) << "moved " << moved.x << ", " << moved.z;
    }
  }
}

// Over a whole built stage: from every spot a hero fits in next to something solid, pressing
// diagonally into whatever stands ahead keeps the motion along a free axis. A walk that goes 0.5 straight
// along an axis but not 0.1 along it when pressed sideways as well is a snag.
TEST_F(WallSlide, NowhereOnABuiltStageDoesPressingSidewaysStopAFreeWalk) {
  Stand(5);
  physics::CharacterController& hero = Hero({0, 0, 0});
  const std::vector<render::Bounds> solid = SolidBoxes();
  // Clear of every box by more than the capsule's radius, and within a step of one.
  const auto fitsBeside = [&](Vector3 p) {
    float nearest = 1e9f;
    for (const render::Bounds& b : solid) {
      const Vector3 lo = b.min(), hi = b.max();
      const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x}),
                  dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
      nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    return nearest > 0.53f && nearest < 1.1f;
  };
  const auto walk = [&](Vector3 from, Vector3 step) {
    hero.transform().SetPosition(from);
    for (int i = 0; i < 10; ++i) hero.Move(step * 0.05f);
    return hero.transform().position() - from;
  };
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const PlannedRoom& room : planned.plan.rooms) {
    lo = {std::min(lo.x, room.pos.x - room.size.x * 0.5f), std::min(lo.y, room.pos.y - room.size.y * 0.5f)};
    hi = {std::max(hi.x, room.pos.x + room.size.x * 0.5f), std::max(hi.y, room.pos.y + room.size.y * 0.5f)};
  }
  int probes = 0, snags = 0;
  for (float x = lo.x; x <= hi.x; x += 0.5f)
    for (float z = lo.y; z <= hi.y; z += 0.5f) {
      const Vector3 from{x, 0.05f, z};
      if (!fitsBeside(from)) continue;
      for (const Vector3 along : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
        if (Vector3::Dot(walk(from, along), along) < 0.45f) continue;
        for (const float side : {1.0f, -1.0f}) {
          ++probes;
          const Vector3 pressed = along + Vector3{along.z, 0, along.x} * side;
          if (Vector3::Dot(walk(from, pressed), along) >= 0.1f) continue;
          if (++snags <= 5)
            ADD_FAILURE() << "snag at " << x << ", " << z << " along " << along.x << ", " << along.z;
        }
      }
    }
  EXPECT_GT(probes, 10000);
  EXPECT_EQ(snags, 0);
}

}  // namespace
}  // namespace quarnel::levels
