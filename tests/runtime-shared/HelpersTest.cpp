/*
 * Checks the shared gameplay helpers: layer masks, spawn cost, weapon lookup, entity links and
 * weighted choice. The pure calculations run over tables of cases with expected results, while the
 * entity helpers get real contexts and, where layers or scene objects matter, an engine harness.
 * LayerView stands in for a loaded view, so an owner can have a layer without a scene object. The
 * weighted choice is checked by counting many draws from a seeded global generator.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/core/Random.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/shared/Helpers.h"
#include "tests/support/EngineHarness.h"

namespace {

// A view that only knows its layer.
class LayerView : public IView {
 public:
  explicit LayerView(int layer) : layer_(layer) {}
  int Id() const override { return 0; }
  quarnel::Vector3 Position() const override { return {}; }
  void Position(quarnel::Vector3) override {}
  quarnel::Vector3 Forward() const override { return {0, 0, 1}; }
  void Forward(quarnel::Vector3) override {}
  quarnel::Quaternion Rotation() const override { return {}; }
  void Rotation(quarnel::Quaternion) override {}
  quarnel::SceneObject* Go() const override { return nullptr; }
  bool Active() const override { return true; }
  void Active(bool) override {}
  GameEntity* Entity() const override { return nullptr; }
  int Layer() const override { return layer_; }
  bool HasLink() const override { return false; }
  const std::string& AssetPath() const override { return path_; }
  void InitView(Contexts&, Services&, GameEntity*, const std::string&) override {}

 private:
  int layer_;
  std::string path_;
};

TEST(HelpersTest, LayerMasksClearOnlyTheRewardAndOwnerBits) {
  struct Case {
    int a, b;
    std::uint32_t mask;
  };
  // Masks start with all 32 bits set. Layers 9 and 12 remove 0x200 and 0x1000, which leaves
  // 0xFFFFEDFF; the same layer twice clears its bit once and does not set it again. Layers outside
  // 0 to 31 wrap: -1 clears bit 31, and 32 and 33 clear bits 0 and 1.
  const Case cases[] = {
      {9, 12, 0xFFFFEDFFu}, {12, 12, 0xFFFFEFFFu}, {-1, 0, 0x7FFFFFFEu}, {32, 33, 0xFFFFFFFCu}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(Helpers::LayerMaskWithout(c.a, c.b)), c.mask) << c.a << "," << c.b;
}

TEST(HelpersTest, WeaponLayerMaskUsesTheRewardLayerAndIgnoreLayers) {
  quarnel::testing::EngineHarness harness;
  harness.WriteContent("Settings/Layers.json", R"({"kind":"layers","names":{"Player":9,"Reward":12}})");
  // Restarted after the layer file is written, so that the engine used below knows "Reward" as
  // layer 12.
  harness.RestartEngine();
  Contexts contexts;
  LayerView view(9);
  GameEntity* owner = contexts.game->CreateEntity();
  owner->AddView(&view);
  GameEntity* weapon = contexts.game->CreateEntity();
  // The owner's layer 9 comes from its view and layer 12 from the "Reward" name, the same pair as
  // in the first case of the test above. A weapon without ignore layers must not change the
  // result.
  EXPECT_EQ(static_cast<std::uint32_t>(Helpers::GetWeaponLayerMask(harness.engine().layers(), owner)),
            0xFFFFEDFFu);
  EXPECT_EQ(static_cast<std::uint32_t>(Helpers::GetWeaponLayerMask(harness.engine().layers(), owner, weapon)),
            0xFFFFEDFFu);
  // The ignore layers are a bit mask, not a layer number: 0x3 also clears bits 0 and 1, turning
  // the final FF into FC.
  weapon->AddIgnoreLayers(0x3);
  EXPECT_EQ(static_cast<std::uint32_t>(Helpers::GetWeaponLayerMask(harness.engine().layers(), owner, weapon)),
            0xFFFFEDFCu);
}

TEST(HelpersTest, GetCostFallsFromMaxToMinOverTwoStages) {
  struct Spawn {
    int enemyId = 0, tier = 0, minCost, maxCost, prefareStage;
  };
  struct Case {
    Spawn spawn;
    int stage, cost;
  };
  // The cost depends on the distance between the stage and prefareStage, in both directions. With
  // 1 to 10 around stage 2, distance 0 costs 10, distance 1 lies halfway at 5.5 and gives 5, and
  // distance 2 or more costs 1. Swapped or negative bounds follow the same line: -4 to 4 at
  // distance 1 gives 0.
  const Case cases[] = {
      {{0, 0, 1, 10, 2}, 2, 10}, {{0, 0, 1, 10, 2}, 1, 5}, {{0, 0, 1, 10, 2}, 3, 5},
      {{0, 0, 1, 10, 2}, 4, 1},  {{0, 0, 1, 10, 2}, 5, 1}, {{0, 0, 10, 1, 2}, 3, 5},
      {{0, 0, 10, 1, 2}, 0, 10}, {{0, 0, -4, 4, 0}, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helpers::GetCost(c.spawn, c.stage), c.cost)
        << c.spawn.minCost << "/" << c.spawn.maxCost << " at " << c.stage;
}

TEST(HelpersTest, ChoosenWeaponAndEntityLinks) {
  quarnel::testing::EngineHarness harness;
  Contexts contexts;
  GameEntity* weapon = contexts.game->CreateEntity();
  weapon->AddId(7);
  GameEntity* owner = contexts.game->CreateEntity();
  owner->AddWeaponChoosen(7);
  EXPECT_EQ(Helpers::GetChoosenWeapon(owner, contexts), weapon);
  // No entity has id 8, so the lookup must give null and not the weapon found before.
  owner->ReplaceWeaponChoosen(8);
  EXPECT_EQ(Helpers::GetChoosenWeapon(owner, contexts), nullptr);

  quarnel::SceneObject& object = quarnel::Objects::Create("linked");
  // A non-null marker that is never dereferenced: it shows that the failed call itself resets the
  // output to null.
  GameEntity* linked = reinterpret_cast<GameEntity*>(1);
  EXPECT_FALSE(Helpers::HasCurrentEntity(object, linked));
  EXPECT_EQ(linked, nullptr);
  object.LinkEntity(weapon);
  EXPECT_TRUE(Helpers::HasCurrentEntity(object, linked));
  EXPECT_EQ(linked, weapon);
  // The result only says that the object has a link; the output pointer says whether it is a Game
  // entity. Callers have to check both.
  object.LinkEntity(contexts.totalGame->CreateEntity());
  EXPECT_TRUE(Helpers::HasCurrentEntity(object, linked));
  EXPECT_EQ(linked, nullptr) << "an entity of another context is not a Game entity";
}

TEST(HelpersTest, GetTypeWeighsTheFavouredOption) {
  // A fixed seed makes the draws, and so the counts below, the same on each run.
  quarnel::Random::global().Seed(5);
  std::array<int, 4> counts{};
  for (int i = 0; i < 7000; ++i) {
    const int pick = Helpers::GetType(2, 4, 3);
    // Asserted, not expected, because pick indexes the array of four right after.
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 4);
    ++counts[static_cast<std::size_t>(pick)];
  }
  // Weights 1, 1, 4, 1 of 7.
  EXPECT_NEAR(counts[2], 4000, 250);
  // Option 2 has weight 1 + 3 = 4, so 7000 draws should give it 7000 * 4 / 7 = 4000 and each other
  // option 1000. The margins are about five to six standard deviations (roughly 41 and 29).
  for (int option : {0, 1, 3}) EXPECT_NEAR(counts[static_cast<std::size_t>(option)], 1000, 150);
}

}  // namespace
