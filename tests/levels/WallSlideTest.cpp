// A hero-sized character walking along the shipped wall pieces, pressed against them, keeps moving:
// across the seams between pieces, round the end of a wall and out of a room's corner.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "LevelSceneFixture.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "platform/physics/CharacterController.h"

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

}  // namespace
}  // namespace quarnel::levels
