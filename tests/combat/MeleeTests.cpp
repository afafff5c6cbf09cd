#include <limits>
#include <memory>
#include <vector>

#include "combat/melee/MeleeFeature.h"
#include "combat/melee/MeleeSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using std::make_shared;

// The melee hero facing +z with a chosen melee weapon, and the "Melee" feature; animation events are
// caught by hand, as the animator would hand them over.
class MeleeTest : public CombatFixture {
 protected:
  MeleeTest() {
    hero = Character({0, 0, 0}, "Player", 100);
    hero->isPlayer(true);
    quarnel::Transform& body = hero->view()->view->Go()->transform();
    hero->AddMeleeAttackPoint(1.5f, &body);
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddMeleeWeapon(7.9f, 2, 0, 2);
    weapon->AddWeaponCooldown(0);
    weapon->AddWeaponShootPoint(&body, &body);
    weapon->AddEntityOwner(hero->id()->value);
    hero->AddWeaponChoosen(weapon->id()->value);
  }

  void Event(const char* name) {
    if (hero->hasAnimCatcher())
      hero->ReplaceAnimCatcher(name);
    else
      hero->AddAnimCatcher(name);
  }
  void Pass() {
    Step(melee);
    if (hero->hasAnimCatcher()) hero->RemoveAnimCatcher();  // the runtime's cleanup of caught events
  }
  std::vector<GameEntity*> Requests() {
    std::vector<GameEntity*> out;
    game().GetGroup(GameMatcher::SetDamage()).GetEntities(out);
    return out;
  }

  GameEntity* hero = nullptr;
  GameEntity* weapon = nullptr;
  MeleeFeature melee{contexts(), services};
};

// A swing starts on cooldown only, is live from "MeleeBegin" to "MeleeEnd", and strikes a target that
// stays in reach once; the next swing strikes it again. Amounts truncate (7.9 → 7).
TEST_F(MeleeTest, EachTargetIsStruckOncePerSwing) {
  GameEntity* enemy = Character({0, 0, 1}, "Enemy", 100, true);
  hero->isMeleeCheck(true);
  Pass();
  EXPECT_TRUE(hero->isMeleeAnimAttack());
  EXPECT_FLOAT_EQ(weapon->weaponCooldown()->currentCooldown, 0.5f);
  hero->isMeleeCheck(true);  // during the cooldown: dropped
  Pass();
  EXPECT_FALSE(hero->isMeleeCheck());
  EXPECT_FLOAT_EQ(weapon->weaponCooldown()->currentCooldown, 0.5f);
  EXPECT_TRUE(Requests().empty());  // not live before "MeleeBegin"

  Event("MeleeBegin");
  Pass();
  EXPECT_TRUE(hero->hasMeleeAttack());
  EXPECT_TRUE(weapon->isMeleeAnimAttack());
  for (int i = 0; i < 3; ++i) Pass();
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->setDamage()->entity.get(), enemy);
  EXPECT_EQ(requests[0]->setDamage()->damage, 7);
  EXPECT_EQ(requests[0]->weaponOwner()->idEntity, weapon->id()->value);
  EXPECT_TRUE(requests[0]->hasId());
  EXPECT_NEAR((requests[0]->damageTo()->pos - Vector3{0, 2, 1}).magnitude(), 0, 1e-4f);
  EXPECT_FALSE(weapon->hasMeleeCollision());  // one pass only

  Event("MeleeEnd");
  Pass();
  EXPECT_FALSE(hero->hasMeleeAttack());
  EXPECT_FALSE(hero->isMeleeAnimAttack());
  EXPECT_FALSE(weapon->isMeleeAnimAttack());

  weapon->ReplaceWeaponCooldown(0);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  Pass();
  Pass();
  EXPECT_EQ(Requests().size(), 2u);
}

// Begin and End caught in one frame leave only the later event: the swing never goes live. More than three
// targets in reach: three a frame, the others once the cast reports them; each batch rolls once.
TEST_F(MeleeTest, EventsOfOneFrameAndTheThreeHitBuffer) {
  for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) Character({x, 0, 1}, "Enemy", 100, true);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  Event("MeleeEnd");
  Pass();
  EXPECT_FALSE(hero->hasMeleeAttack());
  EXPECT_TRUE(Requests().empty());

  weapon->mutableMeleeWeapon()->CritChance(1.1f);  // every batch critical
  weapon->ReplaceWeaponCooldown(0);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  Pass();
  auto first = Requests();
  ASSERT_EQ(first.size(), 3u);
  Pass();
  EXPECT_EQ(Requests().size(), 3u);  // the same three are reported again, and were struck already
  first[0]->setDamage()->entity.get()->view()->view->Go()->transform().SetPosition({20, 0, 20});
  Pass();
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (GameEntity* r : requests) {
    EXPECT_TRUE(r->isCritDamage());
    EXPECT_EQ(r->setDamage()->damage, 15);  // trunc(2 × 7.9)
  }
}

// The floor and walls the swing's cast always touches take no room from the characters in reach.
TEST_F(MeleeTest, FloorAndWallsInReachDoNotCrowdOutTheTarget) {
  for (int i = 0; i < 6; ++i) {  // more blocks than a cast has characters, all touching the hero
    quarnel::SceneObject& block = quarnel::Objects::Create("Block");
    block.transform().SetPosition({i < 3 ? -1.0f : 1.0f, -0.5f + (i % 3) * 0.5f, 0.2f * i});
    block.AddComponent<quarnel::physics::BoxCollider>();
  }
  quarnel::SceneObject& floor = quarnel::Objects::Create("Floor");
  floor.transform().SetPosition({0, -0.55f, 0});
  floor.AddComponent<quarnel::physics::BoxCollider>().size = {20, 0.1f, 20};
  GameEntity* enemy = Character({0, 0, 1}, "Enemy", 100, true);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  Pass();
  Pass();
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->setDamage()->entity.get(), enemy);
}

// Cone splash behind a struck target: dot 1 is hit, dot 0 is not; the struck target is not hit by its
// own cast; cone requests carry the cone damage only.
TEST_F(MeleeTest, ConeSplashStrikesWhatStandsBehind) {
  SystemTree modificators("Modificators");
  modificators.Add(make_shared<SplashConusSystem>(contexts(), services));
  weapon->AddConusWeapon(0.5f, 2.5f);
  weapon->ReplaceMeleeWeapon(30, 2, 0, 2);
  GameEntity* struck = Character({0, 0, 1}, "Enemy", 100, true);
  GameEntity* behind = Character({0, 0, 3.8f}, "Enemy", 100, true);
  GameEntity* aside = Character({2.2f, 0, 1}, "Enemy", 100, true);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  melee.Execute();
  ASSERT_TRUE(weapon->hasMeleeCollision());
  ASSERT_EQ(weapon->meleeCollision()->meleeColisions->size(), 1u);
  modificators.Execute();
  int onBehind = 0, onStruck = 0, onAside = 0;
  for (GameEntity* r : Requests()) {
    GameEntity* target = r->setDamage()->entity.get();
    if (r->hasWeaponOwner()) continue;  // the swing's own request
    EXPECT_EQ(r->setDamage()->damage, 15);
    EXPECT_FALSE(r->isCritDamage() || r->hasDamageTo());
    onBehind += target == behind;
    onStruck += target == struck;
    onAside += target == aside;
  }
  EXPECT_EQ(onBehind, 1);
  EXPECT_EQ(onStruck, 0);
  EXPECT_EQ(onAside, 0);
  int effects = 0;
  for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities())
    effects += e->loadAsset()->asset == "Effects/FireEffect";
  EXPECT_EQ(effects, 1);
  melee.Cleanup();
}

struct OutOfRangeCase {
  float damage;
  float critChance;
  int swing;
  int cone;
};

class MeleeOutOfRangeTest : public MeleeTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

// Stats past the int range (compounded boosters) or NaN (a broken file) give saturated or zero amounts,
// never an undefined conversion: the swing (critical or not) and the cone behind it alike.
TEST_P(MeleeOutOfRangeTest, SwingAndConeAmountsSaturate) {
  SystemTree modificators("Modificators");
  modificators.Add(make_shared<SplashConusSystem>(contexts(), services));
  weapon->AddConusWeapon(0.5f, 2.5f);
  weapon->ReplaceMeleeWeapon(GetParam().damage, 2, GetParam().critChance, 2);
  Character({0, 0, 1}, "Enemy", 100, true);
  Character({0, 0, 3.8f}, "Enemy", 100, true);
  hero->isMeleeCheck(true);
  Pass();
  Event("MeleeBegin");
  melee.Execute();
  modificators.Execute();
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (GameEntity* r : requests)
    EXPECT_EQ(r->setDamage()->damage, r->hasWeaponOwner() ? GetParam().swing : GetParam().cone)
        << (r->hasWeaponOwner() ? "swing" : "cone");
  melee.Cleanup();
}

constexpr int kMaxInt = std::numeric_limits<int>::max();
INSTANTIATE_TEST_SUITE_P(Amounts, MeleeOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{1e20f, 0, kMaxInt, kMaxInt},
                                           OutOfRangeCase{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
                                           OutOfRangeCase{2e9f, 1.1f, kMaxInt, 1000000000}));

// The swing's id lists: made ready for every character that may swing, with room for a cast's hits, so
// that swings and their hits later make no list and grow none.
TEST(IdListRecyclerTest, ListsReadyForTheHoldersServeThemWithoutMakingOrGrowingAny) {
  constexpr std::size_t kHolders = 4, kIds = 3;
  IdListRecycler lists;
  lists.Reserve(kHolders, kIds);
  lists.Reserve(kHolders - 1, kIds);  // fewer holders later: nothing changes
  ASSERT_EQ(lists.size(), kHolders);
  for (int round = 0; round < 3; ++round) {
    std::vector<std::shared_ptr<std::vector<int>>> held;
    for (std::size_t i = 0; i < kHolders; ++i) held.push_back(lists.Take());
    for (auto& list : held) {
      EXPECT_TRUE(list->empty()) << "a list comes back emptied";
      const std::size_t room = list->capacity();
      for (std::size_t id = 0; id < kIds; ++id) list->push_back(static_cast<int>(id));
      EXPECT_GE(room, kIds);
      EXPECT_EQ(list->capacity(), room);
    }
    EXPECT_EQ(lists.size(), kHolders) << "round " << round;
  }
  std::vector<std::shared_ptr<std::vector<int>>> held;
  for (std::size_t i = 0; i <= kHolders; ++i) held.push_back(lists.Take());
  EXPECT_EQ(lists.size(), kHolders + 1) << "one holder more than readied gets a list of its own";
  for (std::size_t i = 0; i < held.size(); ++i)
    for (std::size_t j = i + 1; j < held.size(); ++j) EXPECT_NE(held[i], held[j]);
}
