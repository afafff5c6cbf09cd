/*
 * Follows a sniper from aiming to its shot, and the warning line that exists only while it aims.
 * The line is an entity of its own, found through the id the sniper keeps; the tests lend it a
 * renderer and read the end points the tree writes there. The last test looks instead at the pool
 * requests made as snipers join the scene.
 */
#include <algorithm>
#include <vector>

#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"
#include "runtime/core/IView.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

class SniperTest : public AiFixture {
 protected:
  // An aggressive sniper at the origin aiming along +z, its warning line bound.
  GameEntity* AimingSniper(quarnel::ecs::Systems& tree) {
    GameEntity* s = Enemy("AiSniperType", {0, 0, 0}, 20);
    Settle(tree);
    AiStates::ReplaceState(s, EnemyState::Aggresive, -1);
    Pass(tree);
    GameEntity* line = Line(s);
    EXPECT_NE(line, nullptr);
    // A non-fatal check is used because gtest's ASSERT macros need a function returning void; the
    // early return then keeps the null line from being used.
    if (!line) return s;
    EXPECT_EQ(line->loadAsset()->asset, "Effects/LineWarning");
    // The two points must exist before the next pass writes the ends of the line.
    renderer.setPositionCount(2);
    line->AddLineRenderer(&renderer);
    return s;
  }
  GameEntity* Line(GameEntity* sniper) {
    return ContextsExtensions::GetEntityWithId(contexts().game, sniper->aISniper()->lineEntity);
  }
  quarnel::render::LineRenderer renderer;
};

TEST_F(SniperTest, StandsAndDrawsTheWarningLineAlongItsAim) {
  auto tree = AiTree();
  Player({3, 0, 12});
  GameEntity* s = AimingSniper(*tree);
  EXPECT_FALSE(s->hasAIInspect());
  EXPECT_EQ(s->movementCharacter()->dir, (quarnel::Vector2{0, 0}));
  Pass(*tree);
  EXPECT_NEAR(renderer.GetPosition(0).z, 0, 1e-4f);
  // The line runs the sniper's full reach of 20 along its facing, not toward the player: aimed at
  // (3, 12) its end would be at z = 19.4.
  EXPECT_NEAR(renderer.GetPosition(1).z, 20, 1e-3f);               // nothing hit
  EXPECT_EQ(s->watchDirection()->dir, (quarnel::Vector2{3, 12}));  // it turns toward the player

  Wall({0, 1, 6}, {2, 2, 1}, "Enemy");  // enemies never stop the line
  Pass(*tree);
  EXPECT_NEAR(renderer.GetPosition(1).z, 20, 1e-3f);
  Wall({0, 1, 9}, {2, 2, 1});
  Pass(*tree);
  // The wall is 1 deep and centred on z = 9, so its near face is at 9 - 0.5 = 8.5. The Enemy-layer
  // wall in front of it would have given 5.5.
  EXPECT_NEAR(renderer.GetPosition(1).z, 8.5f, 1e-3f);
}

TEST_F(SniperTest, FiresOnceAfterAimingThenScoutsTwoSeconds) {
  auto tree = AiTree();
  Player({0, 0, 12});
  GameEntity* s = AimingSniper(*tree);
  GameEntity* line = Line(s);
  int passes = 0;
  // The limit of 200 passes, about 3.3 s, ends the loop if no shot comes. About 90 passes are
  // expected, 1.5 s give or take two passes.
  while (!s->isPrepareShoot() && passes < 200) {
    Pass(*tree);
    ++passes;
  }
  EXPECT_NEAR(passes / 60.0f, 1.5f, 2.0f / 60.0f);
  EXPECT_TRUE(line->isDestroyEntity());
  EXPECT_FALSE(s->isAIAttack());
  Pass(*tree);
  EXPECT_TRUE(s->isAiScoutingState());
  EXPECT_NEAR(s->aiStateTimer()->timer, 2 - 1.0f / 60.0f, 1e-4f);

  // The next aggression makes a new line.
  AiStates::ReplaceState(s, EnemyState::Aggresive, -1);
  Pass(*tree);
  ASSERT_NE(Line(s), nullptr);
  EXPECT_NE(Line(s), line);
}

TEST_F(SniperTest, DeathOrDisableWhileAimingRemovesTheLine) {
  for (const bool dead : {true, false}) {
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 12});
    GameEntity* s = AimingSniper(*tree);
    GameEntity* line = Line(s);
    if (dead)
      s->AddDead(0);
    else
      s->isDisable(true);
    // One pass has to be enough: the line is marked for destruction in the same pass that sees the
    // death or the disabling, and no shot is left behind.
    Pass(*tree);
    EXPECT_TRUE(line->isDestroyEntity()) << (dead ? "dead" : "disabled");
    EXPECT_FALSE(s->isPrepareShoot());
  }
}

// The pool is asked for a warning line per sniper at every new high of snipers in the scene, the other
// kinds not counted, so that an aim finds its line made.
TEST_F(SniperTest, ThePoolHoldsALinePerSniper) {
  struct Case {
    const char* name;
    std::vector<int> waves;         // snipers added before each settle
    std::vector<int> lineRequests;  // the counts asked for, in order
  };
  const Case cases[] = {
      {"one sniper", {1}, {1}},
      {"three at once", {3}, {3}},
      {"a second wave", {2, 1}, {2, 3}},
      {"no snipers", {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 12});
    float x = 0;
    for (int snipers : c.waves) {
      // A common enemy joins every wave to show that it is not counted: otherwise one sniper would
      // ask for 2.
      Enemy("AiCommonType", {x++, 0, 0}, 2);
      for (int i = 0; i < snipers; ++i) Enemy("AiSniperType", {x++, 0, 0}, 2);
      Settle(*tree);
    }
    // Requests stay as entities through the later settles, so both of the second wave's are found
    // here. The second asks for the new total, 3, and not for the one line added.
    std::vector<int> lineRequests;
    std::vector<GameEntity*> requests;
    for (GameEntity* request : game().GetGroup(GameMatcher::PoolObj()).GetEntities(requests)) {
      ASSERT_EQ(request->poolObj()->obj, "Effects/LineWarning");
      lineRequests.push_back(request->poolObj()->count);
    }
    // The group's order is not relied on; the expected lists are ascending.
    std::sort(lineRequests.begin(), lineRequests.end());
    EXPECT_EQ(lineRequests, c.lineRequests);
  }
}

}  // namespace
