/*
 * Kills, boss kills and weapons are turned into achievement steps on a simulated device, and the
 * tests read the result back from that device. A frame runs the systems and their cleanup and then
 * lets the device answer, so a report made in one frame can be read after it. Sign-in and the
 * achievement list take one frame each, which is why the tests run two frames before they expect
 * anything to count.
 */
#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "runtime/core/Services.h"
#include "services/PlayServicesSystems.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FixtureContent.h"

namespace {

// The services' systems over one device; the singleton wrapper is made over it.
class AchievementsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The factory has to be in place before anything asks for the singleton, or the wrapper would
    // not be made over this device.
    ServicesWrapper::SetWrapperFactory([this] { return device.MakeWrapper(); });
    content = std::make_unique<quarnel::testing::FixtureContent>();
    // The two weapons differ in id and rarity: id 0 has rarity 0 and id 7 has rarity 2. Id 99,
    // used below, is left out on purpose.
    content->Put(SCRWeapons::Parse(R"({"kind": "config", "type": "SCRWeapons", "fields": {"_weapons": [
      {"weapons": [
        {"kind": "shoot", "id": 0, "gunName": "a", "avgDamage": 20, "fireRate": 4, "critChance": 0.1, "critDamage": 2,
         "type": 0, "rarity": 0, "objPath": "Pistol", "blueprints": [], "shootSound": [], "bulletName": "B",
         "countShoots": 1, "speedBullet": 25, "angleScatter": 0},
        {"kind": "shoot", "id": 7, "gunName": "b", "avgDamage": 20, "fireRate": 4, "critChance": 0.1, "critDamage": 2,
         "type": 0, "rarity": 2, "objPath": "Pistol", "blueprints": [], "shootSound": [], "bulletName": "B",
         "countShoots": 1, "speedBullet": 25, "angleScatter": 0}]}]}})",
                                   "test weapons"));
    services.engine = &harness.engine();
    feature = std::make_unique<PlayServicesFeature>(device.contexts, services);
    feature->Initialize();
  }
  void TearDown() override {
    // The systems go before the wrapper factory and the content they work with. The factory is
    // cleared because its lambda captures this fixture, which is about to be destroyed.
    feature.reset();
    ServicesWrapper::SetWrapperFactory({});
    content.reset();
    ServicesTest::TearDown();
  }

  void Frame() {
    feature->Execute();
    feature->Cleanup();
    device.Frame(static_cast<PlatformServicesWrapper&>(ServicesWrapper::Instance().Wrapper()));
  }

  // The sign carries the state: 50 steps and unlocked reads as -50, 50 steps and still locked as
  // 50.
  std::map<std::string, int> Steps() const {
    std::map<std::string, int> steps;
    for (const auto& a : device.games.Achievements()) steps[a.id] = a.unlocked ? -a.steps : a.steps;
    return steps;  // negative: unlocked
  }

  // The AI component is what sets an enemy apart here; the tests add Dead to it when it should
  // die.
  GameEntity* Enemy() {
    GameEntity* e = device.contexts.game->CreateEntity();
    e->AddAI(1.0f, {}, 0.0f);
    return e;
  }

  quarnel::testing::EngineHarness harness;
  Services services;
  Device device{folder.path(), folder.path() / "cloud"};
  std::unique_ptr<quarnel::testing::FixtureContent> content;
  std::unique_ptr<PlayServicesFeature> feature;
};

}  // namespace

// The three early deaths are dropped, not saved up. Ten enemies and the suicide one then give 11,
// and 39 more give 50, which unlocks id0 but not id1. Had the early deaths been kept, the first
// check would read 14.
TEST_F(AchievementsTest, ReportsBeforeTheListLoadedAreDroppedThenKillsCountOncePerEnemy) {
  // Start-up: the sign-in answers at the first pump, the achievement list at the second.
  for (int i = 0; i < 3; ++i) Enemy()->AddDead(0);
  feature->Execute();
  feature->Cleanup();
  EXPECT_EQ(Steps()["id0"], 0);
  Frame();
  Frame();
  ASSERT_TRUE(ServicesWrapper::Instance().Wrapper().isAchievementsLoaded);

  std::vector<GameEntity*> enemies;
  for (int i = 0; i < 10; ++i) enemies.push_back(Enemy());
  for (GameEntity* e : enemies) e->AddDead(0);
  // A suicide enemy: dead first with type 1, then replaced with 0; only the final death counts.
  GameEntity* suicide = Enemy();
  suicide->AddDead(1);
  Frame();
  suicide->ReplaceDead(0);
  Frame();
  EXPECT_EQ(Steps(),
            (std::map<std::string, int>{
                {"id0", 11}, {"id1", 11}, {"id2", 11}, {"id3", 0}, {"id4", 0}, {"id5", 0}, {"id6", 0}}));
  for (int i = 0; i < 39; ++i) Enemy()->AddDead(0);
  Frame();
  EXPECT_EQ(Steps().at("id0"), -50) << "the target reached: unlocked";
  EXPECT_EQ(Steps().at("id1"), 50);
}

TEST_F(AchievementsTest, BossKillsAndALegendaryWeaponUnlockTheirTiers) {
  Frame();
  Frame();
  device.contexts.game->isBossKilled(true);
  device.contexts.global->CreateEntity()->AddWeaponToInventory(0, 7, 1);   // rarity 2
  device.contexts.global->CreateEntity()->AddWeaponToInventory(0, 0, 1);   // rarity 0
  device.contexts.global->CreateEntity()->AddWeaponToInventory(0, 99, 1);  // not in the catalogue
  Frame();
  // The kill is a flag, so it has to be lowered and raised again to count as a second one. Two
  // kills unlock id3 at 1 step and id4 at 2, and leave id5 locked at 2. The one weapon of rarity 2
  // unlocks id6.
  device.contexts.game->isBossKilled(false);
  device.contexts.game->isBossKilled(true);
  Frame();
  const auto steps = Steps();
  EXPECT_EQ(steps.at("id6"), -1);
  EXPECT_EQ(steps.at("id3"), -1);
  EXPECT_EQ(steps.at("id4"), -2);
  EXPECT_EQ(steps.at("id5"), 2);
}

TEST_F(AchievementsTest, AMissingIdentifierIsAnErrorNotAReport) {
  ServicesSettings settings = TestSettings();
  settings.achievements[0].id.clear();
  ServicesSettings::Set(settings);
  Frame();
  Frame();
  // Capturing starts after the two start-up frames, so the message has to come from the death
  // below.
  LogCapture log;
  Enemy()->AddDead(0);
  Frame();
  EXPECT_TRUE(log.Has("has no identifier"));
  // One death is reported to id0, id1 and id2. The first has lost its identifier and logs an
  // error, so two increments reach the service.
  EXPECT_EQ(device.games.script().CallCount("increment"), 2);
}
