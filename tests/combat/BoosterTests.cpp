#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "combat/boosters/BoosterFeatures.h"
#include "combat/boosters/BoosterOffer.h"
#include "combat/boosters/BoosterSystems.h"
#include "combat/boosters/BoosterTrigger.h"
#include "combat/boosters/ImmuneSystems.h"
#include "combat/boosters/SCRBoosterConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/ITemplateLoader.h"
#include "runtime/core/IdService.h"
#include "tests/combat/CombatFixture.h"
#include "tests/support/FixtureContent.h"
#include "tests/support/SourceDir.h"

using EState = GameStateComponent::EState;

namespace {

std::filesystem::path SourceContent() {
  return quarnel::testing::SourceDir() / "content";
}

std::string ReadContent(const std::string& relative) {
  std::ifstream in(SourceContent() / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::shared_ptr<SCRBoosterConfig> Catalogue(std::vector<std::string> templates) {
  auto config = std::make_shared<SCRBoosterConfig>();
  for (std::string& name : templates) config->allBoosters.push_back({"name", "desc", 0, std::move(name), ""});
  return config;
}

// Blueprints given as texts.
class TextTemplates final : public ITemplateLoader {
 public:
  explicit TextTemplates(std::vector<TemplateText> texts) : texts_(std::move(texts)) {}
  std::vector<TemplateText> LoadSingleTemplateFile() override { return texts_; }
  std::vector<TemplateText> LoadGroupTemplateFiles() override { return {}; }
  TemplateText LoadSavedEntityFile(const std::string& name) override {
    throw quarnel::Error("no save file : " + name);
  }

 private:
  std::vector<TemplateText> texts_;
};

}  // namespace

TEST(BoosterOffer, DrawsDifferentIdsAndEndsWithSmallCatalogues) {
  quarnel::Random random(7);
  struct Case {
    int count;
    std::size_t offered;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
    SCOPED_TRACE(c.count);
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 200; ++draw) {
      const std::vector<int> picks = DrawBoosterOffer(c.count, random);
      ASSERT_EQ(picks.size(), c.offered);
      EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), c.offered);
      for (int id : picks) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, c.count);
      }
      orders.insert(picks);
    }
    if (c.count == 3) {
      EXPECT_EQ(orders.size(), 6u);  // all three every time, in every order
    }
  }
}

TEST(BoosterConfig, ShippedCatalogueNamesShippedTotalGameBlueprints) {
  quarnel::testing::HarnessOptions options;
  options.contentDir = SourceContent();
  quarnel::testing::EngineHarness h(options);
  auto config = SCRBoosterConfig::Parse(ReadContent("Configs/CNFBoosterObj.json"), "Configs/CNFBoosterObj");
  EXPECT_EQ(config->allBoosters.size(), 9u);
  EntitySaveLoader blueprints(h.engine().resources());
  EXPECT_NO_THROW(config->CheckBlueprints(blueprints, "Configs/CNFBoosterObj"));
  for (const auto& booster : config->allBoosters) {  // the booster window and the HUD show these pictures
    SCOPED_TRACE(booster.boosterAddTemplate);
    EXPECT_TRUE(std::filesystem::exists(SourceContent() / (booster.img + ".png"))) << booster.img;
  }

  const std::string two = R"({"kind": "config", "type": "SCRBoosterConfig", "fields": {"allBoosters": [
      {"boosterAddTemplate": "BoosterAddHealth"}, {"boosterAddTemplate": "BoosterAddDamage"}]}})";
  EXPECT_THROW(SCRBoosterConfig::Parse(two, "Configs/CNFBoosterObj"), quarnel::Error);
  const std::string nameless = R"({"kind": "config", "type": "SCRBoosterConfig", "fields": {"allBoosters": [
      {"boosterAddTemplate": "BoosterAddHealth"}, {"boosterAddTemplate": "BoosterAddDamage"}, {"value": 3}]}})";
  EXPECT_THROW(SCRBoosterConfig::Parse(nameless, "Configs/CNFBoosterObj"), quarnel::Error);
  for (const char* wrong : {"NoSuchBlueprint", "WeaponHoming"}) {  // missing; a Game blueprint
    SCOPED_TRACE(wrong);
    try {
      Catalogue({"BoosterAddHealth", "BoosterAddDamage", wrong})
          ->CheckBlueprints(blueprints, "Configs/CNFBoosterObj");
      ADD_FAILURE() << "accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("booster 2: \"boosterAddTemplate\" \"") + wrong),
                std::string::npos)
          << e.what();
    }
  }
}

// Public: the kind table's checks read the player and the weapons.
class BoosterTest : public CombatFixture {
 public:
  quarnel::testing::FixtureContent content{&h.engine().resources(), services};
  // No offers unless a test puts a catalogue of its own before it builds a feature.
  const SCRBoosterConfig& noBoosters = content.Put(std::make_shared<SCRBoosterConfig>());

  BoosterTest() {
    game().ReplaceGameState(EState::Game);
    contexts().global->ReplaceLevel(2, 0);
    player = Character({0, 0, 0}, "Player", 60);
    player->ReplaceHealth(60, 100);
    player->isPlayer(true);
    player->AddSkillCooldown(20, 0);
    weapon = Weapon(10, 2);
    other = Weapon(10, 2);
    player->AddWeaponChoosen(weapon->id()->value);
  }

  GameEntity* Weapon(float damage, float critDamage) {
    GameEntity* w = game().CreateEntity();
    w->AddId(services.id->GetNextId());
    w->AddWeapon(20, "Bullets/PlayerBullet", 1, 0, damage, 4, 0.1f, critDamage);
    return w;
  }

  // An owned booster as the choice makes it: its effect, then its Booster id.
  TotalGameEntity* Own(const std::function<void(TotalGameEntity&)>& effect) {
    TotalGameEntity* booster = contexts().totalGame->CreateEntity();
    effect(*booster);
    booster->ReplaceBooster(0);
    return booster;
  }

  void Run() { Step(feature); }

  GameEntity* player = nullptr;
  GameEntity* weapon = nullptr;
  GameEntity* other = nullptr;
  BoosterFeature feature{contexts(), services};
};

struct KindCase {
  const char* name;
  std::function<void(TotalGameEntity&)> effect;
  int times;  // owned boosters of this effect, applied in one pass
  std::function<void(BoosterTest&)> check;
};

class BoosterKindTest : public BoosterTest, public ::testing::WithParamInterface<KindCase> {};

// Each kind with its stacking rule: health, damage, critical multiplier and skill recharge compound; the
// others add up; the weapon kinds change the chosen weapon only.
TEST_P(BoosterKindTest, AppliesWithItsStackingRule) {
  for (int i = 0; i < GetParam().times; ++i) Own(GetParam().effect);
  Run();
  GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoosterKindTest,
    ::testing::Values(
        KindCase{"HealthTwice", [](TotalGameEntity& b) { b.AddBoosterHealth(0.2f); }, 2,
                 [](BoosterTest& t) {
                   EXPECT_NEAR(t.player->health()->maxValue, 144, 1e-3f);
                   EXPECT_NEAR(t.player->health()->value, 104, 1e-3f);
                 }},
        KindCase{"SkillTwice", [](TotalGameEntity& b) { b.AddBoosterSkillCooldown(0.25f); }, 2,
                 [](BoosterTest& t) { EXPECT_NEAR(t.player->skillCooldown()->needCooldown, 11.25f, 1e-4f); }},
        KindCase{"ExplosionOnceAtLevelTwo", [](TotalGameEntity& b) { b.AddBoosterExplosion(10); }, 1,
                 [](BoosterTest& t) { EXPECT_NEAR(t.player->boosterExplosion()->value, 16, 1e-4f); }},
        KindCase{"ExplosionTwiceAtLevelTwo", [](TotalGameEntity& b) { b.AddBoosterExplosion(10); }, 2,
                 [](BoosterTest& t) { EXPECT_NEAR(t.player->boosterExplosion()->value, 32, 1e-4f); }},
        KindCase{"DamageTwice", [](TotalGameEntity& b) { b.AddBoosterDamage(0.15f); }, 2,
                 [](BoosterTest& t) {
                   EXPECT_NEAR(t.weapon->weapon()->Damage(), 10 * 1.15f * 1.15f, 1e-4f);
                   EXPECT_FLOAT_EQ(t.other->weapon()->Damage(), 10);
                 }},
        KindCase{"CritOnce", [](TotalGameEntity& b) { b.AddBoosterCritDamage(0.25f); }, 1,
                 [](BoosterTest& t) {
                   EXPECT_FLOAT_EQ(t.weapon->weapon()->CritDamage(), 2.5f);
                   EXPECT_FLOAT_EQ(t.other->weapon()->CritDamage(), 2);
                 }},
        KindCase{"VampiricTwice", [](TotalGameEntity& b) { b.AddBoosterVampiric(0.05f); }, 2,
                 [](BoosterTest& t) {
                   EXPECT_NEAR(t.weapon->boosterVampiric()->value, 0.1f, 1e-6f);
                   EXPECT_FALSE(t.player->hasBoosterVampiric());
                 }},
        KindCase{"HelpersTwice", [](TotalGameEntity& b) { b.AddBoosterHelper(2); }, 2,
                 [](BoosterTest& t) {
                   EXPECT_EQ(t.weapon->bulletCritHelpers()->count, 4);
                   EXPECT_FLOAT_EQ(t.weapon->bulletCritHelpers()->coofDamage, 0.4f);
                 }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Reflect chances add up; the damage factor stays the first booster's.
TEST_F(BoosterTest, ReflectChancesAddAndKeepTheFirstFactor) {
  Own([](TotalGameEntity& b) { b.AddBoosterChanceReflect(0.1f, 2); });
  Run();
  Own([](TotalGameEntity& b) { b.AddBoosterChanceReflect(0.2f, 3); });
  Run();
  EXPECT_NEAR(player->boosterChanceReflect()->value, 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(player->boosterChanceReflect()->damageCoof, 2);
}

// The money booster raises every enemy's reward of the run once, truncated: those there when it is taken,
// those registered later in the stage and in later stages (whose boosters are applied again before the
// enemies register); a second booster compounds on the first.
TEST_F(BoosterTest, MoneyRaisesEveryRewardOfTheRunOnce) {
  auto enemy = [this](int money) {
    GameEntity* e = game().CreateEntity();
    e->ReplaceEnemyReward(money, 1, nullptr);
    return e;
  };
  GameEntity* a = enemy(3);
  GameEntity* b = enemy(10);
  TotalGameEntity* first = Own([](TotalGameEntity& e) { e.AddBoosterMoney(0.5f); });
  Run();
  EXPECT_EQ(a->enemyReward()->money, 4);
  EXPECT_EQ(b->enemyReward()->money, 15);
  GameEntity* later = enemy(10);
  Run();
  EXPECT_EQ(later->enemyReward()->money, 15) << "registered after the choice";

  first->ReplaceBooster(first->booster()->id);  // applied again while the enemies are still there
  Run();
  EXPECT_EQ(a->enemyReward()->money, 4) << "not raised twice";
  EXPECT_EQ(later->enemyReward()->money, 15) << "not raised twice";

  // The next stage: the old enemies are gone, the boosters are applied again, then the enemies register.
  for (GameEntity* e : {a, b, later}) e->Destroy();
  first->ReplaceBooster(first->booster()->id);
  Run();
  GameEntity* next = enemy(10);
  Run(), Run();
  EXPECT_EQ(next->enemyReward()->money, 15) << "an enemy of a later stage (maybe in a reused entity)";

  Own([](TotalGameEntity& e) { e.AddBoosterMoney(0.5f); });
  Run();
  EXPECT_EQ(next->enemyReward()->money, 22) << "15 raised by the second booster only";
  EXPECT_EQ(enemy(10)->enemyReward()->money, 22) << "both boosters, once each";
}

// Raises past the int range, from a huge factor or a huge reward, saturate; a NaN factor raises nothing.
TEST_F(BoosterTest, MoneyRaisesSaturate) {
  struct Case {
    int money;
    float factor;
    int raised;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  for (const Case c :
       {Case{10, 1e20f, kMax}, {10, std::numeric_limits<float>::quiet_NaN(), 10}, {2000000000, 0.5f, kMax}}) {
    GameEntity* enemy = game().CreateEntity();
    enemy->ReplaceEnemyReward(c.money, 1, nullptr);
    TotalGameEntity* booster = Own([&c](TotalGameEntity& e) { e.AddBoosterMoney(c.factor); });
    Run();
    EXPECT_EQ(enemy->enemyReward()->money, c.raised) << c.money << " x " << c.factor;
    enemy->Destroy();
    booster->Destroy();
  }
}

// A stage start re-applies every owned booster to the new player; health compounds on the carried
// maximum each time (1.2, 1.44, 1.728 of it), the weapon kinds start from the new weapon's stats.
TEST_F(BoosterTest, StageStartsReapplyOnTheCarriedMaximum) {
  player->ReplaceHealth(100, 100);
  TotalGameEntity* health = Own([](TotalGameEntity& b) { b.AddBoosterHealth(0.2f); });
  TotalGameEntity* damage = Own([](TotalGameEntity& b) { b.AddBoosterDamage(0.5f); });
  Run();
  EXPECT_NEAR(player->health()->maxValue, 120, 1e-3f);
  EXPECT_NEAR(weapon->weapon()->Damage(), 15, 1e-4f);

  for (float expected : {144.0f, 172.8f}) {
    // The next stage: a new player and weapon, the carried health restored, then the boosters again.
    const float carriedMax = player->health()->maxValue;
    player->Destroy();
    weapon->Destroy();
    player = Character({0, 0, 0}, "Player", 50);
    player->ReplaceHealth(50, carriedMax);
    player->isPlayer(true);
    weapon = Weapon(10, 2);
    player->AddWeaponChoosen(weapon->id()->value);
    health->ReplaceBooster(health->booster()->id);
    damage->ReplaceBooster(damage->booster()->id);
    Run();
    EXPECT_NEAR(player->health()->maxValue, expected, 1e-2f);
    EXPECT_NEAR(player->health()->value, 50 + carriedMax * 0.2f, 1e-2f);
    EXPECT_NEAR(weapon->weapon()->Damage(), 15, 1e-4f);
  }
}

// A touched pickup offers up to three different boosters and stops the game; the choice adds the booster
// from its blueprint and applies it; an empty catalogue offers nothing and the game goes on.
TEST_F(BoosterTest, PickupOffersAndTheChoiceAddsTheBooster) {
  services.saveLoader = std::make_unique<
      EntitySaveLoader>(std::make_unique<TextTemplates>(std::vector<TemplateText>{
      {"a",
       R"({"Name": "AddHealth", "Context": "TotalGame", "Components": {"BoosterHealth": {"value": 0.5}}})"},
      {"b",
       R"({"Name": "AddSkill", "Context": "TotalGame", "Components": {"BoosterSkillCooldown": {"value": 0.5}}})"},
  }));
  struct Case {
    const char* name;
    std::vector<std::string> templates;
    std::size_t offered;
    EState state;
  };
  const Case cases[] = {
      {"three boosters", {"AddHealth", "AddSkill", "AddSkill"}, 3, EState::Booster},
      {"two boosters", {"AddHealth", "AddSkill"}, 2, EState::Booster},
      {"none", {}, 0, EState::Game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content.Put(Catalogue(c.templates));
    BoosterFeature flow(contexts(), services);
    if (game().hasBoosterChoose()) game().RemoveBoosterChoose();
    Step(flow);
    game().ReplaceGameState(EState::Game);

    quarnel::SceneObject& pickup = quarnel::Objects::Create("BoosterPickup");
    auto& trigger = pickup.AddComponent<BoosterTrigger>();
    auto& volume = pickup.AddComponent<quarnel::physics::SphereCollider>();
    trigger.OnTriggerEnter(volume);
    EXPECT_FALSE(pickup.activeSelf());
    ASSERT_TRUE(game().isBoosterTaken());
    Step(flow);
    EXPECT_FALSE(game().isBoosterTaken());
    EXPECT_EQ(game().gameState()->state, c.state);
    ASSERT_EQ(game().hasBoosterChoose(), c.offered > 0);
    if (c.offered == 0) continue;
    const auto& offer = *game().boosterChoose()->boosters;
    EXPECT_EQ(offer.size(), c.offered);
    EXPECT_EQ(game().boosterChoose()->choosenBooster, 0);
  }

  // The window's choice: booster 0 ("AddHealth", 0.5) on 60 of 100.
  content.Put(Catalogue({"AddHealth", "AddSkill", "AddSkill"}));
  BoosterFeature flow(contexts(), services);
  contexts().totalGame->CreateEntity()->AddBoosterAdd(0);
  contexts().totalGame->CreateEntity()->AddBoosterAdd(7);  // names no booster: logged, nothing added
  Step(flow);
  EXPECT_NEAR(player->health()->maxValue, 150, 1e-3f);
  EXPECT_NEAR(player->health()->value, 110, 1e-3f);
  std::vector<TotalGameEntity*> owned;
  contexts().totalGame->GetGroup(TotalGameMatcher::Booster()).GetEntities(owned);
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0]->booster()->id, 0);
  EXPECT_TRUE(h.Logged(quarnel::LogType::Error, "no booster has id 7"));
}

class ImmuneTest : public CombatFixture {
 protected:
  GameEntity* Buff(GameEntity* character) {
    GameEntity* buff = game().CreateEntity();
    buff->AddBuff(character->id()->value);
    buff->isBuffImmun(true);
    return buff;
  }
  int Effects() {
    int count = 0;
    for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities())
      if (e->loadAsset()->asset == "Effects/EffectImmune" && !e->isDestroyEntity()) ++count;
    return count;
  }
  ImmuneFeature feature{contexts()};
};

// Immunity is a flag: the first of two overlapping buffs to end clears it; its effect follows the
// character while it lasts, one per character.
TEST_F(ImmuneTest, ImmunityFollowsItsBuffsAsAFlag) {
  GameEntity* hero = Character({1, 0, 2}, "Player", 100);
  GameEntity* first = Buff(hero);
  Step(feature);
  EXPECT_TRUE(hero->isBuffImmun());
  EXPECT_EQ(Effects(), 1);

  GameEntity* second = Buff(hero);
  Step(feature);
  EXPECT_EQ(Effects(), 1);

  first->isDestroyEntity(true);
  Step(feature);
  EXPECT_FALSE(hero->isBuffImmun());
  EXPECT_EQ(Effects(), 0);
  second->isDestroyEntity(true);
  Step(feature);
  EXPECT_FALSE(hero->isBuffImmun());

  GameEntity* made = Buff(hero);
  made->isDestroyEntity(true);  // created and ended in one pass
  Step(feature);
  EXPECT_FALSE(hero->isBuffImmun());
}
