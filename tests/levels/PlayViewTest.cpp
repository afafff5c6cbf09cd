// What the play camera shows around the hero: the floor it frames, and level pieces never covering the
// characters and shots near them (software GL for the images; skipped where there is none).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "PlayCamera.h"
#include "platform/core/Random.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderLibrary.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

// Where the ray through the viewport point meets the floor; none when it does not go down.
std::optional<Vector3> FloorUnder(const render::Camera& camera, float viewportX, float viewportY) {
  const Vector3 along = camera.ViewportToWorldPoint({viewportX, viewportY, 1}) - camera.position;
  if (along.y >= 0) return std::nullopt;
  return camera.position + along * (camera.position.y / -along.y);
}

TEST(PlayCameraFraming, ShowsAtLeastAsMuchFloorSouthOfTheHeroAsNorth) {
  const PlayCamera play = PlayCamera::FromContent();
  for (float distance : {play.config->minDistance, play.config->maxDistance}) {
    SCOPED_TRACE("distance " + std::to_string(distance));
    const Vector3 hero{3, 0, -2};
    const render::Camera camera = play.At(hero, distance);  // no device: 1280 x 720
    const std::optional<Vector3> bottom = FloorUnder(camera, 0.5f, 0);
    const std::optional<Vector3> top = FloorUnder(camera, 0.5f, 1);
    ASSERT_TRUE(bottom && top) << "the frame's top edge looks over the horizon";
    // The camera looks north (+z): the bottom edge meets the floor south of the hero.
    const float south = hero.z - bottom->z, north = top->z - hero.z;
    EXPECT_GE(south, north);
    EXPECT_GT(north, 0) << "the hero is off the top of the frame";
    EXPECT_GT(camera.WorldToViewportPoint(hero).y, 0.5f);
  }
}

// Level pieces of the first location around a hero-sized capsule, an enemy-sized one and an enemy shot,
// drawn by the play camera at its nearest. Each marker has an unlit colour of its own, so its pixels can
// be counted with the pieces and without them.
class PlayViewShot : public LevelSceneTest {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  PlayViewShot() : LevelSceneTest(render::DisplayMode::Headless, kWidth, kHeight) {}

  struct Marker {
    const char* what;
    Color color;
    SceneObject* object;
  };

  void SetUp() override {
    if (!render::RenderWorld::Of(h.engine()).device()->hasGl()) GTEST_SKIP() << "no GL here";
    all = SCRAllLocations::Load(h.engine().resources());
    pieces = &Objects::Create("Pieces");
    // The floor only for the eye: it keeps its pixels with and without the pieces.
    SceneObject& floor = Objects::Create("Floor");
    floor.transform().SetLocalScale({4, 1, 4});
    floor.AddComponent<render::MeshFilter>().primitive = "Plane";
    floor.AddComponent<render::MeshRenderer>().sharedMaterial =
        render::RenderWorld::Of(h.engine()).loadMaterial(PiecePath("Materials/Floor"));
  }

  // The location's pieces and materials share the folder of its corner piece.
  std::string PiecePath(const std::string& name) const {
    const std::string& corner = all.locations[0].cornerObj;
    return corner.substr(0, corner.rfind('/') + 1) + name;
  }
  void Piece(const char* name, Vector3 at, float yaw = 0) {
    const std::string path = PiecePath(name);
    const ObjectTemplate* source = h.engine().resources().LoadTemplate(path);
    ASSERT_NE(source, nullptr) << path;
    Random::global().Seed(++placed);  // a piece picks its variant as it is made
    Objects::Instantiate(*source, at, Quaternion::Euler(0, yaw, 0), &pieces->transform());
  }
  // A wall of single pieces along x at z, from x0 to x1.
  void WallAlongX(int x0, int x1, int z) {
    for (int x = x0; x <= x1; ++x) Piece("Wall1", Vector3{float(x), 0, float(z)});
  }
  void WallAlongZ(int x, int z0, int z1) {
    for (int z = z0; z <= z1; ++z) Piece("Wall1", Vector3{float(x), 0, float(z)}, 90);
  }

  void Mark(const char* what, const char* primitive, Vector3 at, Vector3 scale, Color color) {
    SceneObject& object = Objects::Create(what);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(scale);
    object.AddComponent<render::MeshFilter>().primitive = primitive;
    auto material = std::make_shared<render::Material>(render::FindShader("Quarnel/Unlit"));
    material->SetColor("_Color", color);
    object.AddComponent<render::MeshRenderer>().sharedMaterial = material.get();
    materials.push_back(std::move(material));
    markers.push_back({what, color, &object});
  }
  // The three that matter most: the hero at the camera's focus, an enemy, an enemy shot at muzzle height.
  void MarkHero(Vector3 feet) { Mark("hero", "Capsule", feet + Vector3{0, 1, 0}, Vector3::one(), kHero); }
  void MarkEnemy(Vector3 feet) { Mark("enemy", "Capsule", feet + Vector3{0, 1, 0}, Vector3::one(), kEnemy); }
  void MarkShot(Vector3 centre) { Mark("shot", "Sphere", centre, Vector3::one() * 0.3f, kShot); }

  // A feature the picture must hold at a world point: drawn over what lies around it (the floor over the
  // clear colour, a wall or the hero over the floor) and drawn there as in the stored image.
  struct Feature {
    const char* what;
    Vector3 at;
    Color over;
  };

  render::Image Shoot(Vector3 hero) {
    const PlayCamera play = PlayCamera::FromContent();
    view = play.At(hero, play.config->minDistance);
    SceneObject& eye = Objects::Create("Play camera");
    eye.transform().SetPositionAndRotation(view.position, view.rotation);
    auto& camera = eye.AddComponent<render::CameraComponent>();
    camera.fieldOfView = play.fieldOfView;
    camera.lensShiftY = play.lensShiftY;
    camera.clearFlags = static_cast<int>(render::ClearMode::SolidColor);
    camera.backgroundColor = kClear;
    camera.cullingMask = ~(1 << Layer("Minimap"));
    h.Step();
    return render::CaptureScreen();
  }

  static std::size_t PixelsOf(const render::Image& image, Color color) {
    std::size_t count = 0;
    const int want[3] = {int(color.r * 255), int(color.g * 255), int(color.b * 255)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(int(image.pixels[i + c]) - want[c]) <= 24;
      count += near;
    }
    return count;
  }

  // Shoots with the pieces, stores or compares the image with each feature probed, then shoots without
  // them: every marker keeps most of what it shows in the open.
  void ExpectMarkersShow(Vector3 hero, const char* golden, const std::vector<Feature>& features) {
    const render::Image withPieces = Shoot(hero);
    ASSERT_GT(withPieces.width, 0);
    std::vector<quarnel::testing::ImageProbe> probes;
    for (const Feature& f : features) {
      const quarnel::testing::PixelBox box = quarnel::testing::AroundPoint(view, f.at, 3);
      probes.push_back(quarnel::testing::ImageProbe::Shows(f.what, box, 0.9f, f.over));
      probes.push_back(quarnel::testing::ImageProbe::Exact(f.what, box));
    }
    EXPECT_TRUE(quarnel::testing::MatchesGolden(
        withPieces, quarnel::testing::SourceDir() / "tests/levels/golden" / golden, probes));
    pieces->SetActive(false);
    const render::Image open = Shoot(hero);
    for (const Marker& m : markers) {
      const std::size_t shown = PixelsOf(withPieces, m.color), inOpen = PixelsOf(open, m.color);
      ASSERT_GT(inOpen, 20u) << m.what << " is not in the frame";
      EXPECT_GE(shown * 2, inOpen) << m.what << ": " << shown << " of " << inOpen << " pixels show";
    }
  }

  static constexpr Color kHero{1, 0, 1, 1}, kEnemy{0, 1, 1, 1}, kShot{1, 1, 0, 1};
  // The clear colour, and the middle of the floor's two lit shades under the play camera.
  static constexpr Color kClear{0.05f, 0.05f, 0.06f, 1}, kFloor{0.78f, 0.62f, 0.49f, 1};
  render::Camera view;  // the last shot's
  SceneObject* pieces = nullptr;
  std::uint32_t placed = 0;
  std::vector<std::shared_ptr<render::Material>> materials;
  std::vector<Marker> markers;
};

// East-west corridor: the hero pressed against its south wall (the side the camera looks over), an
// enemy against the wall beyond, in the next corridor, a shot skimming a wall.
TEST_F(PlayViewShot, EastWestCorridor) {
  WallAlongX(-8, 8, 0);
  WallAlongX(-8, 8, 3);
  MarkHero({0, 0, 1.0f});
  MarkEnemy({3, 0, 4.0f});
  MarkShot({-3, 1.1f, 0.7f});
  ExpectMarkersShow({0, 0, 1.0f}, "play-view-corridor.png",
                    {{"the floor south of the corridor", {-4, 0, -2}, kClear},
                     {"the corridor's south wall", {-6, 0.9f, 0}, kFloor},
                     {"the corridor's north wall", {5, 0.9f, 3}, kFloor},
                     {"the hero", {0, 1, 1.0f}, kFloor}});
}

// A room's south-west corner with a pillar: the hero tucked into the corner, an enemy behind the pillar.
TEST_F(PlayViewShot, RoomCornerAndPillar) {
  Piece("Corner", {0, 0, 0});
  WallAlongX(1, 8, 0);
  WallAlongZ(0, 1, 8);
  Piece("Pillar", {4, 0, 2});
  MarkHero({1.0f, 0, 1.0f});
  MarkEnemy({4, 0, 3.3f});
  MarkShot({2.5f, 1.1f, 0.7f});
  ExpectMarkersShow({1.0f, 0, 1.0f}, "play-view-corner.png",
                    {{"the floor inside the room", {5, 0, 5}, kClear},
                     {"the corner piece", {0, 1.04f, 0}, kFloor},
                     {"the room's south wall", {7, 0.9f, 0}, kFloor},
                     {"the room's west wall", {0, 0.9f, 6}, kFloor},
                     {"the pillar", {4, 1.08f, 2}, kFloor},
                     {"the hero", {1.0f, 1, 1.0f}, kFloor}});
}

// A closed door in a south wall: the hero right behind the gate.
TEST_F(PlayViewShot, ClosedDoor) {
  WallAlongX(-6, -1, 0);
  Piece("Door", {0, 0, 0}, 90);
  WallAlongX(1, 6, 0);
  MarkHero({0, 0, 0.8f});
  MarkEnemy({2, 0, 1.0f});
  MarkShot({-1.5f, 1.1f, 0.6f});
  ExpectMarkersShow({0, 0, 0.8f}, "play-view-door.png",
                    {{"the floor beyond the door", {-3, 0, 4}, kClear},
                     {"the door", {0, 0.79f, 0}, kFloor},
                     {"the wall west of the door", {-4, 0.9f, 0}, kFloor},
                     {"the wall east of the door", {4, 0.9f, 0}, kFloor},
                     {"the hero", {0, 1, 0.8f}, kFloor}});
}

}  // namespace
}  // namespace quarnel::levels
