/*
 * Checks that an object placed from a content template turns itself into a game entity on its
 * first step. For each case the test writes a template, restarts the engine, clears the shared
 * contexts, instantiates the object and steps once, then compares the linked entity's components
 * with the authored or default fields. The contexts are reached through one shared instance, so
 * they are reset before and after each case to keep the final entity count meaningful.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/RegisterAi.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/composers/FieldComposers.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/support/EngineHarness.h"

namespace {

// A hand-placed object with the test behaviour, as authored (the fields shown) or with its defaults.
TEST(TestEnemyTest, AHandPlacedObjectBecomesAnEnemyWhenItStarts) {
  // The first row authors nothing, so its numbers are the behaviour's own defaults. The second
  // also authors moveSpeed, which no expectation below reads.
  const struct {
    const char* fields;
    float damage, health, range;
    bool melee;
  } cases[] = {
      {"{}", 10, 100, 6, false},
      {R"({"damage": 25, "health": 40, "isMelee": true, "moveSpeed": 2, "rangeShoot": 3})", 25, 40, 3, true},
  };
  RegisterRuntimeTypes();
  RegisterAiTypes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    quarnel::testing::EngineHarness h;
    // The closing text after the fields ends, in order, the component, the component list, the
    // root and the template.
    h.WriteContent("Test/Dummy.json", std::string(R"({"kind": "template", "root": {"name": "Dummy",
        "components": [{"type": "WeaponObjController"}, {"type": "TestEnemy", "fields": )") +
                                          c.fields + "}]}}");
    h.RestartEngine();
    Contexts::sharedInstance().Reset();
    quarnel::SceneObject* object = quarnel::Objects::Instantiate("Test/Dummy");
    ASSERT_NE(object, nullptr);
    // Instantiating alone must not create the link; it appears during the step that follows.
    EXPECT_FALSE(object->hasEntityLink());
    h.Step();
    GameEntity* enemy = object->linkedEntity<GameEntity>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health()->value, c.health);
    EXPECT_EQ(enemy->health()->maxValue, c.health);
    EXPECT_EQ(enemy->damageObj()->damage, c.damage);
    EXPECT_EQ(enemy->aI()->currentNeedDistance, c.range);
    EXPECT_EQ(enemy->aI()->moveDistance, (quarnel::Vector2{0, 0}));
    EXPECT_EQ(enemy->isMeleeType(), c.melee);
    EXPECT_EQ(enemy->weaponCharacter()->controller, object->GetComponent<WeaponObjController>());
    EXPECT_NE(enemy->weaponCharacter()->controller, nullptr);
    // The weapon's damage is 10 in both cases, even where 25 is authored: the authored number
    // reaches damageObj only.
    EXPECT_EQ(enemy->weaponCharacter()->damage, 10);
    EXPECT_EQ(enemy->weaponCharacter()->currentTimeShoot, 0);
    h.Step();  // it starts once
    EXPECT_EQ(Contexts::sharedInstance().game->count(), 1u);
    Contexts::sharedInstance().Reset();
  }
}

}  // namespace
