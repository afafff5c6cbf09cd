#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/camera/CameraFeatures.h"
#include "combat/camera/CameraZoom.h"
#include "combat/camera/RegisterCameraView.h"
#include "combat/camera/SCRCameraConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderComponents.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/effects/VirtualCamActor.h"
#include "tests/combat/CombatFixture.h"
#include "tests/support/SourceDir.h"

using quarnel::Quaternion;
using quarnel::Vector3;

namespace {

std::string ShippedCameraConfig() {
  std::ifstream in(quarnel::testing::SourceDir() / "content/Configs/CNFCameraConfig.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CameraConfig(const std::string& fields) {
  return R"({"kind": "config", "type": "SCRCameraConfig", "fields": {)" + fields + "}}";
}

}  // namespace

TEST(CameraZoom, FarthestEnemyStrictlyWithinFifteenUnitsSetsTheDistance) {
  struct Case {
    const char* name;
    std::vector<Vector3> enemies;
    float farthestSquared;
    float distance;  // min 14, max 20
  };
  const Case cases[] = {
      {"5, 10 and 16 units: 16 is out of range", {{5, 0, 0}, {0, 0, 10}, {16, 0, 0}}, 100, 14 + 6 * 4.0f / 9},
      {"exactly 15 does not count", {{15, 0, 0}}, kNoEnemyInRange, 14},
      {"14.9 counts", {{14.9f, 0, 0}}, 14.9f * 14.9f, 14 + 6 * (8.9f / 9)},
      {"only within 6 units", {{3, 0, 0}, {0, 0, -6}}, 36, 14},
      {"no enemy", {}, kNoEnemyInRange, 14},
      {"15 units in three dimensions does not count", {{0, 12, 9}}, kNoEnemyInRange, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float f = FarthestInZoomRange({0, 0, 0}, c.enemies);
    if (c.farthestSquared == kNoEnemyInRange)
      EXPECT_EQ(f, kNoEnemyInRange);
    else
      EXPECT_NEAR(f, c.farthestSquared, 1e-3f);
    EXPECT_NEAR(ZoomTargetDistance(14, 20, f), c.distance, 1e-4f);
  }
  EXPECT_NEAR((ZoomTargetDistance(14, 20, 14.9f * 14.9f) - 14) / 6, 0.989f, 1e-3f);
}

TEST(CameraConfig, ShippedSettingsPassAndBrokenOnesNameTheRule) {
  auto shipped = SCRCameraConfig::Parse(ShippedCameraConfig(), "Configs/CNFCameraConfig");
  EXPECT_FLOAT_EQ(shipped->minDistance, 14);
  EXPECT_FLOAT_EQ(shipped->maxDistance, 20);
  EXPECT_FLOAT_EQ(shipped->rotation.x, 65);

  struct Broken {
    std::string fields;
    const char* rule;
  };
  const Broken cases[] = {
      {R"("maxDistance": 20, "rotation": {"x": 60})", "settings: \"minDistance\" is missing"},
      {R"("minDistance": 0, "maxDistance": 20, "rotation": {})", "\"minDistance\" must be a number above 0"},
      {R"("minDistance": 14, "maxDistance": 10, "rotation": {})", "no smaller than \"minDistance\""},
      {R"("minDistance": 14, "maxDistance": 20)", "settings: \"rotation\" is missing"},
      {R"("minDistance": 14, "maxDistance": 20, "rotation": {"x": "sixty"})", "\"x\" must be a number"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.fields);
    try {
      SCRCameraConfig::Parse(CameraConfig(c.fields), "Configs/CNFCameraConfig");
      ADD_FAILURE() << "accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_NE(std::string(e.what()).find("Configs/CNFCameraConfig"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.rule), std::string::npos) << e.what();
    }
  }
}

// The play scene's camera objects as the scene holds them, the player, and the "Camera" feature. The
// settings are handed down in the services only: the current catalogue has none, so a read of it fails.
class CameraTest : public CombatFixture {
 protected:
  CameraTest() {
    auto config = std::make_shared<SCRCameraConfig>();
    config->minDistance = 14;
    config->maxDistance = 20;
    config->rotation = {60, 0, 0};
    services.content = std::make_shared<ContentCatalogue>();
    services.content->Put(config);
    SetFrameDelta(1.0f / 60);
  }

  const SCRCameraConfig& Settings() { return services.content->Get<SCRCameraConfig>(); }

  void MakeRig() {
    mainCamera = &quarnel::Objects::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->AddComponent<quarnel::render::CameraComponent>();
    quarnel::SceneObject& holder = quarnel::Objects::Create("VirtualCamActor");
    auto& actor = holder.AddComponent<VirtualCamActor>();
    rig =
        &quarnel::Objects::Create("FollowCamera", &holder.transform()).AddComponent<quarnel::VirtualCamera>();
    rig->output = &mainCamera->transform();
    rig->framesTargets = false;
    rig->amplitudeGain = 0.5f;  // the resting gain
    group = &quarnel::Objects::Create("TargetGroup", &holder.transform())
                 .AddComponent<quarnel::CameraTargetGroup>();
    actor.main = rig;
    actor.composer = group;
  }

  GameEntity* MakePlayer(Vector3 at) {
    GameEntity* player = Bound(at, Layer("Player"));
    player->isPlayer(true);
    player->AddCharacterTarget(-1);
    return player;
  }

  GameEntity* CameraEntity() {
    for (GameEntity* e : game().GetGroup(GameMatcher::CameraFollow()).GetEntities()) return e;
    return nullptr;
  }

  quarnel::SceneObject* mainCamera = nullptr;
  quarnel::VirtualCamera* rig = nullptr;
  quarnel::CameraTargetGroup* group = nullptr;
};

// Set-up: the camera entity starts at the minimum distance, the rig frames the player alone from the
// player's place, and the main camera is off until the routine's second step.
TEST_F(CameraTest, SetUpFramesThePlayerAndSwitchesTheMainCameraBackOnLater) {
  MakeRig();
  GameEntity* player = MakePlayer({3, 0, 4});
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();

  GameEntity* camera = CameraEntity();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->cameraFollow()->currentDistance, 14);
  EXPECT_FLOAT_EQ(camera->cameraFollow()->velocityDistance, 0);
  EXPECT_TRUE(camera->isSelfSyncPos());
  EXPECT_EQ(camera->virtualCamera()->main, rig);
  ASSERT_EQ(group->targets.size(), 1u);
  EXPECT_EQ(group->targets[0].target, &player->view()->view->Go()->transform());
  EXPECT_FLOAT_EQ(group->targets[0].weight, 1);
  EXPECT_FLOAT_EQ(group->targets[0].radius, 7);
  EXPECT_EQ(group->object().transform().position(), (Vector3{3, 0, 4}));
  EXPECT_EQ(rig->follow, &group->object().transform());
  EXPECT_EQ(rig->lookAt, &group->object().transform());
  EXPECT_TRUE(rig->object().activeSelf());
  EXPECT_FALSE(mainCamera->activeSelf());

  std::vector<GlobalEntity*> routines;
  contexts().global->GetGroup(GlobalMatcher::Enumerator()).GetEntities(routines);
  ASSERT_EQ(routines.size(), 1u);
  EXPECT_TRUE(routines[0]->enumerator()->coroutine());
  EXPECT_FALSE(mainCamera->activeSelf());
  EXPECT_FALSE(routines[0]->enumerator()->coroutine());
  EXPECT_TRUE(mainCamera->activeSelf());
}

// The play scene's "CameraFeature" is built from the settings the services hand down, while the current
// catalogue (the engine's, over a folder without camera settings) is never read.
TEST_F(CameraTest, TheRegisteredFeatureTakesTheHandedDownSettings) {
  MakeRig();
  MakePlayer({0, 0, 0});
  GameRegistry registry;
  RegisterCameraView(registry);
  auto feature = registry.Make("CameraFeature", "combat", contexts(), services);
  auto* tree = dynamic_cast<quarnel::ecs::Systems*>(feature.get());
  ASSERT_NE(tree, nullptr);
  tree->Initialize();
  ASSERT_NE(CameraEntity(), nullptr);
  EXPECT_FLOAT_EQ(CameraEntity()->cameraFollow()->currentDistance, 14);
  Step(*tree);
  EXPECT_EQ(mainCamera->transform().rotation(), Quaternion::Euler(60, 0, 0));
}

// The distance eases towards the zoom target over about a second of game time and the main camera sits
// on the fixed rotation's axis behind the player; game time stopped holds it.
TEST_F(CameraTest, DistanceEasesTowardsTheZoomAndPlacesTheMainCamera) {
  MakeRig();
  MakePlayer({0, 0, 0});
  Character({0, 0, 10}, "Enemy", 10, true);
  Character({0, 0, -20}, "Enemy", 10, true);  // out of range
  GameEntity* dead = Character({12, 0, 0}, "Enemy", 10, true);
  dead->AddDead(0);
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();
  GameEntity* camera = CameraEntity();
  const float target = 14 + 6 * 4.0f / 9;

  Step(feature);
  const float first = camera->cameraFollow()->currentDistance;
  EXPECT_GT(first, 14);
  EXPECT_LT(first, target);
  for (int i = 0; i < 600; ++i) Step(feature);
  EXPECT_NEAR(camera->cameraFollow()->currentDistance, target, 1e-3f);

  const Quaternion rotation = Quaternion::Euler(60, 0, 0);
  const quarnel::Transform& placed = mainCamera->transform();
  const Vector3 expected =
      Vector3{0, 0, 0} - rotation * Vector3::forward() * camera->cameraFollow()->currentDistance;
  EXPECT_NEAR((placed.position() - expected).magnitude(), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(placed.rotation(), rotation), 0, 1e-2f);
  EXPECT_GT(placed.position().y, 0);  // above the player, looking down

  SetFrameDelta(0);
  const float held = camera->cameraFollow()->currentDistance;
  Step(feature);
  EXPECT_FLOAT_EQ(camera->cameraFollow()->currentDistance, held);
}

// The group follows the player's target: the player with weight 1, the target with 0.35, both radius 7.
TEST_F(CameraTest, TargetGroupIsRebuiltWithThePlayersTarget) {
  MakeRig();
  GameEntity* player = MakePlayer({0, 0, 0});
  GameEntity* enemy = Character({0, 0, 8}, "Enemy", 10, true);
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();

  struct Case {
    const char* name;
    int target;
    std::size_t members;
  };
  const Case cases[] = {
      {"an enemy is locked", enemy->id()->value, 2},
      {"the target is lost", -1, 1},
      {"an id that names nobody", 9999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->ReplaceCharacterTarget(c.target);
    Step(feature);
    ASSERT_EQ(group->targets.size(), c.members);
    EXPECT_EQ(group->targets[0].target, &player->view()->view->Go()->transform());
    if (c.members == 2) {
      EXPECT_EQ(group->targets[1].target, &enemy->view()->view->Go()->transform());
      EXPECT_FLOAT_EQ(group->targets[1].weight, 0.35f);
      EXPECT_FLOAT_EQ(group->targets[1].radius, 7);
    }
  }
  // An enemy's own target never reframes the rig.
  player->ReplaceCharacterTarget(enemy->id()->value);
  Step(feature);
  enemy->AddCharacterTarget(player->id()->value);
  Step(feature);
  ASSERT_EQ(group->targets.size(), 2u);
  EXPECT_EQ(group->targets[0].target, &player->view()->view->Go()->transform());
}

// Five hits in one pass, one critical, raise the gain by 8 for their life; when they end it is back at
// rest. A shake marked for destruction before it was ever counted leaves no residue.
TEST_F(CameraTest, ShakeGainIsRestPlusTheLiveShakes) {
  MakeRig();
  MakePlayer({0, 0, 0});
  GameEntity* enemy = Character({0, 0, 8}, "Enemy", 100, true);
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();
  Step(feature);
  EXPECT_FLOAT_EQ(rig->amplitudeGain, 0.5f);

  for (int i = 0; i < 5; ++i) {
    GameEntity* request = game().CreateEntity();
    request->AddSetDamage(enemy, 10);
    if (i == 2) request->isCritDamage(true);
  }
  Step(feature);  // the shakes are made after the gain was worked out
  std::vector<GameEntity*> shakes;
  game().GetGroup(GameMatcher::Shake()).GetEntities(shakes);
  ASSERT_EQ(shakes.size(), 5u);
  for (GameEntity* shake : shakes) {
    EXPECT_FLOAT_EQ(shake->lifeTime()->time, 0.2f);
    EXPECT_FLOAT_EQ(shake->time()->value, 0);
  }
  Step(feature);
  EXPECT_FLOAT_EQ(rig->amplitudeGain, 0.5f + 8);

  for (GameEntity* shake : shakes) shake->isDestroyEntity(true);
  Step(feature);
  EXPECT_FLOAT_EQ(rig->amplitudeGain, 0.5f);
  for (GameEntity* shake : shakes) shake->Destroy();

  // A long frame ends a fresh shake before the shake system ever saw it alive.
  GameEntity* request = game().CreateEntity();
  request->AddSetDamage(enemy, 10);
  Step(feature);
  game().GetGroup(GameMatcher::Shake()).GetEntities(shakes);
  ASSERT_EQ(shakes.size(), 1u);
  shakes[0]->isDestroyEntity(true);
  Step(feature);
  shakes[0]->Destroy();
  Step(feature);
  EXPECT_FLOAT_EQ(rig->amplitudeGain, 0.5f);
}

// The minimap camera hangs 20 units above the rig's first target, and stays put once the follow camera is
// gone.
TEST_F(CameraTest, MinimapCameraHangsAboveTheFirstTarget) {
  MakeRig();
  GameEntity* player = MakePlayer({2, 0, -3});
  quarnel::SceneObject& minimapObject = quarnel::Objects::Create("MinimapCamera");
  minimapObject.transform().SetPosition({0, 50, 0});
  GameEntity* minimap = game().CreateEntity();
  minimap->AddCamera(&minimapObject.AddComponent<quarnel::render::CameraComponent>());
  minimap->isMinimapCamer(true);
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();
  Step(feature);
  EXPECT_EQ(minimapObject.transform().position(), (Vector3{2, 20, -3}));

  CameraEntity()->Destroy();
  player->view()->view->Go()->transform().SetPosition({9, 0, 9});
  Step(feature);
  EXPECT_EQ(minimapObject.transform().position(), (Vector3{2, 20, -3}));
}

// A scene without the rig says so once and the camera systems leave everything alone.
TEST_F(CameraTest, AMissingRigIsReportedAndNothingMoves) {
  MakePlayer({0, 0, 0});
  Character({0, 0, 5}, "Enemy", 10, true);
  CameraFeature feature(contexts(), Settings());
  feature.Initialize();
  GameEntity* request = game().CreateEntity();
  request->AddSetDamage(nullptr, 1);
  Step(feature);
  Step(feature);
  EXPECT_TRUE(h.Logged(quarnel::LogType::Error, "VirtualCamActor"));
  EXPECT_EQ(CameraEntity(), nullptr);
}
