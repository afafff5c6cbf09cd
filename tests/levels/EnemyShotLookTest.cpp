// Enemy and boss shots and boss tells read at a glance on every location's floor: shots big enough on a
// 1280 x 720 frame at the camera's farthest, and all in colours that stand apart from the floor (read
// from the shipped content).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "PlayCamera.h"
#include "platform/engine/Json.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Shader.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two (1 to 21; 3 is the least that
// reads for shapes).
float Luminance(Color c) {
  const auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Json ReadContent(const std::string& path) {
  return Json::parse(quarnel::testing::ReadSourceFile("content/" + path + ".json"));
}

// Every shot the enemies fire (their weapons' bullets) and the bosses' projectiles.
std::vector<std::string> EnemyShots() {
  std::vector<std::string> shots = {"Projectiles/ProjectileSmoke", "Projectiles/ProjectileSmoke_Time"};
  const Json enemies = ReadContent("Configs/CNFEnemiesList");
  for (const Json& enemy : enemies["fields"]["enemies"])
    if (enemy["weapon"].contains("bulletString")) {
      const std::string bullet = enemy["weapon"]["bulletString"];
      if (std::find(shots.begin(), shots.end(), bullet) == shots.end()) shots.push_back(bullet);
    }
  return shots;
}

struct DrawnPart {
  std::string name, material;
  float width = 0;  // the larger of its scales across the floor
};

void CollectParts(const Json& object, std::vector<DrawnPart>& parts) {
  for (const Json& component : object.value("components", Json::array()))
    if (component["type"] == "MeshRenderer") {
      const Json scale = object.value("transform", Json::object()).value("scale", Json::object());
      parts.push_back({object["name"], component["fields"]["sharedMaterial"],
                       std::max(scale.value("x", 1.0f), scale.value("z", 1.0f))});
    }
  for (const Json& child : object.value("children", Json::array())) CollectParts(child, parts);
}

class EnemyShotLook : public LevelSceneTest {
 protected:
  const render::Material* Load(const std::string& material) {
    const render::Material* m = render::RenderWorld::Of(h.engine()).loadMaterial(material);
    EXPECT_NE(m, nullptr) << material;
    return m;
  }
  Color FloorColor(const std::string& material) {
    const render::Material* m = Load(material);
    return m ? m->GetColor("_Color") : Color{};
  }
  // Each location's floor colour, by the folder of its pieces.
  std::vector<std::pair<std::string, Color>> Floors() {
    all = SCRAllLocations::Load(h.engine().resources());
    std::vector<std::pair<std::string, Color>> floors;
    for (const SCRLocation& location : all.locations) {
      const std::string folder = location.cornerObj.substr(0, location.cornerObj.rfind('/') + 1);
      floors.emplace_back(folder, FloorColor(folder + "Materials/Floor"));
    }
    return floors;
  }
  // Only an unlit colour is the colour on screen whatever the light.
  Color ShotColor(const std::string& material) {
    const render::Material* m = Load(material);
    if (!m) return {};
    EXPECT_EQ(m->shader().name(), "Quarnel/Unlit") << material;
    return m->GetColor("_Color");
  }
};

TEST_F(EnemyShotLook, StandsApartFromEveryFloorAndIsBigEnough) {
  const auto floors = Floors();
  ASSERT_EQ(floors.size(), 3u);
  const PlayCamera play = PlayCamera::FromContent();
  // At the focus of the view at the farthest distance, 720 rows span 2 tan(fov / 2) x distance units.
  const float pixelsPerUnit =
      720 / (2 * std::tan(play.fieldOfView * 0.5f * kDeg2Rad) * play.config->maxDistance);

  const std::vector<std::string> shots = EnemyShots();
  ASSERT_GE(shots.size(), 3u);
  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    std::vector<DrawnPart> parts;
    const Json shotTemplate = ReadContent(shot);
    CollectParts(shotTemplate["root"], parts);
    ASSERT_FALSE(parts.empty());
    std::vector<Color> colors;
    float widest = 0;
    for (const DrawnPart& part : parts) {
      colors.push_back(ShotColor(part.material));
      widest = std::max(widest, part.width);
    }
    EXPECT_GE(widest * pixelsPerUnit, 16) << "pixels across at the farthest";
    for (const auto& [floor, color] : floors) {
      float best = 0;
      for (Color c : colors) best = std::max(best, Contrast(c, color));
      EXPECT_GE(best, 3) << "on the floor of " << floor;
    }
  }
}

// A boss's tell is a see-through disc on the floor marking where the attack lands: its outer band,
// blended over each location's floor, must stand apart from the floor around it.
TEST_F(EnemyShotLook, BossTellsAreEdgedApartFromEveryFloor) {
  const auto floors = Floors();
  const std::filesystem::path folder = quarnel::testing::SourceDir() / "content/Effects/BossTells";
  int tells = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    ++tells;
    const std::string tell = "Effects/BossTells/" + file.path().stem().string();
    SCOPED_TRACE(tell);
    std::vector<DrawnPart> parts;
    const Json tellTemplate = ReadContent(tell);
    CollectParts(tellTemplate["root"], parts);
    ASSERT_FALSE(parts.empty());
    // The widest part is what shows at the disc's rim.
    const DrawnPart& outer = *std::max_element(
        parts.begin(), parts.end(), [](const DrawnPart& a, const DrawnPart& b) { return a.width < b.width; });
    const render::Material* m = Load(outer.material);
    ASSERT_NE(m, nullptr);
    const Color edge = m->GetColor("_Color");
    for (const auto& [floor, color] : floors) {
      const Color shown{color.r + (edge.r - color.r) * edge.a, color.g + (edge.g - color.g) * edge.a,
                        color.b + (edge.b - color.b) * edge.a, 1};
      EXPECT_GE(Contrast(shown, color), 3) << "on the floor of " << floor;
    }
  }
  EXPECT_GE(tells, 7);
}

}  // namespace
}  // namespace quarnel::levels
