/*
 * Checks how an enemy's type string turns into behaviour. SetEnemyType puts marker components on
 * the entity, the state feature reacts to those markers by adding the type's systems once, and
 * those systems then give awake enemies their first state. The order of passes matters throughout:
 * features created in one pass act from the next one on. The tests therefore build the tree,
 * spawn, run single passes and look at the entities or at the member names between them.
 */
#include <string>
#include <vector>

#include "ai/core/AiStateFeature.h"
#include "ai/core/AiStates.h"
#include "ai/core/EnemiesType.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "tests/ai/AiFixture.h"

namespace {

// Lists the markers in a fixed order, whatever order they were added in, so the expected lists
// below must follow the order of these checks. Both plain flags and data components count.
std::vector<std::string> Markers(GameEntity* e) {
  std::vector<std::string> m;
  if (e->isAICommon()) m.push_back("AICommon");
  if (e->hasAISniper()) m.push_back("AISniper");
  if (e->isAiMelee()) m.push_back("AiMelee");
  if (e->hasAITeleport()) m.push_back("AITeleport");
  if (e->isAISuicide()) m.push_back("AISuicide");
  if (e->isAiClock()) m.push_back("AiClock");
  if (e->isFatBoss()) m.push_back("FatBoss");
  if (e->hasIllusionist()) m.push_back("Illusionist");
  if (e->isAnimShoot()) m.push_back("AnimShoot");
  if (e->hasBoosterChanceReflect()) m.push_back("BoosterChanceReflect");
  return m;
}

using DispatchTest = AiFixture;

TEST_F(DispatchTest, EachTypeKeyGivesItsMarkers) {
  // Some types share a marker: the teleporting and suicide types are also AiMelee and so get the
  // melee behaviour too. The last two rows show that an empty key and one in the wrong case match
  // nothing and leave the entity unmarked without an error.
  const struct {
    const char* type;
    std::vector<std::string> markers;
  } cases[] = {
      {"AiCommonType", {"AICommon"}},
      {"AiSniperType", {"AISniper"}},
      {"AiMeleeType", {"AiMelee"}},
      {"AiMeleeTypeTeleport", {"AiMelee", "AITeleport"}},
      {"AiSuicide", {"AiMelee", "AISuicide"}},
      {"AiClockBoss", {"AiClock", "AnimShoot"}},
      {"AiFatBoss", {"FatBoss", "BoosterChanceReflect"}},
      {"AiIllusionist", {"Illusionist", "AnimShoot"}},
      {"", {}},
      {"aicommontype", {}},
  };
  for (const auto& c : cases) {
    GameEntity* e = game().CreateEntity();
    EnemiesType::SetEnemyType(e, c.type);
    EXPECT_EQ(Markers(e), c.markers) << '"' << c.type << '"';
  }
  // Markers alone don't show the values they start with, so types whose components carry data are
  // checked separately.
  GameEntity* sniper = game().CreateEntity();
  EnemiesType::SetEnemyType(sniper, EnemiesType::AISNIPER);
  EXPECT_EQ(sniper->aISniper()->timeAttack, 2);
  EXPECT_EQ(sniper->aISniper()->lineEntity, 0);
  GameEntity* teleport = game().CreateEntity();
  EnemiesType::SetEnemyType(teleport, EnemiesType::AIMELEETELEPORT);
  EXPECT_EQ(teleport->aITeleport()->time, 5);
  // The countdown starts full, equal to its period of 5, so a fresh enemy doesn't teleport at
  // once.
  EXPECT_EQ(teleport->aITeleport()->currentTime, 5);
  GameEntity* fat = game().CreateEntity();
  EnemiesType::SetEnemyType(fat, EnemiesType::AIFATBOSS);
  EXPECT_FLOAT_EQ(fat->boosterChanceReflect()->value, 0.15f);
  EXPECT_FLOAT_EQ(fat->boosterChanceReflect()->damageCoof, 0.1f);
  GameEntity* illusionist = game().CreateEntity();
  EnemiesType::SetEnemyType(illusionist, EnemiesType::AIILLUSIONIST);
  EXPECT_EQ(illusionist->illusionist()->lastState, -1);
  EXPECT_TRUE(illusionist->illusionist()->main);
}

TEST_F(DispatchTest, FeaturesAreAddedOncePerTypeInSpawnOrder) {
  auto tree = AiTree();
  // The state feature is the tree's first member and the navigation systems are the second. The
  // reference cast throws if that layout changes.
  auto& state = dynamic_cast<AiStateFeature&>(*tree->members()[0]);
  Player({0, 0, 20});
  Enemy("AiSuicide", {0, 0, 0}, 2);
  Pass(*tree);
  // One suicide enemy yields two features because it carries two markers, with the shared melee
  // feature first.
  EXPECT_EQ(MemberNames(state.aiFeature()), (std::vector<std::string>{"AiMeleeFeature", "AiSuicideFeature"}));
  // Of these five only the teleporter brings something new. Its melee part and the other two known
  // types already have features, and the unknown and empty types have no markers, so the list
  // grows from two to three.
  Enemy("AiMeleeType", {1, 0, 0}, 2);
  Enemy("AiSuicide", {2, 0, 0}, 2);
  Enemy("AiMeleeTypeTeleport", {3, 0, 0}, 2);
  Enemy("Unknown", {4, 0, 0}, 2);
  Enemy("", {5, 0, 0}, 2);
  Pass(*tree);
  EXPECT_EQ(MemberNames(state.aiFeature()),
            (std::vector<std::string>{"AiMeleeFeature", "AiSuicideFeature", "AiMeleeTeleportFeature"}));
  // The sniper is spawned before the common enemy, so its feature comes first. New features go at
  // the end and earlier ones keep their place.
  Enemy("AiSniperType", {6, 0, 0}, 2);
  Enemy("AiCommonType", {7, 0, 0}, 2);
  Pass(*tree);
  EXPECT_EQ(MemberNames(state.aiFeature()),
            (std::vector<std::string>{"AiMeleeFeature", "AiSuicideFeature", "AiMeleeTeleportFeature",
                                      "AISniperFeature", "AiCommonFeature"}));
}

TEST_F(DispatchTest, TheSharedMachineHoldsItsSystemsInOrder) {
  auto tree = AiTree();
  auto& state = dynamic_cast<AiStateFeature&>(*tree->members()[0]);
  EXPECT_EQ(state.name(), "AiFeature");
  const std::vector<std::string> expected = {"AI",
                                             "SetAiTypesSystem",
                                             "AiScoutSystem",
                                             "AIAttackSystem",
                                             "AiFindPlayer",
                                             "AIShootAttackSystem",
                                             "AiStateTimerSystem",
                                             "AIAnimActivated",
                                             "AIFindWaySystem",
                                             "AiAttackEndedSystem",
                                             "AiObsSystem",
                                             "AIMovementSystem",
                                             "AiActivatedSystem"};
  // Compares position by position, so moving, adding or removing a system fails here. Systems run
  // in this order within a pass, which makes a reorder a change in behaviour.
  EXPECT_EQ(MemberNames(state), expected);
  EXPECT_EQ(MemberNames(dynamic_cast<SystemTree&>(*tree->members()[1])),
            (std::vector<std::string>{"NavMeshAgentSystem", "NavMeshDestination", "NavMeshAiInspToDest"}));
}

// A type's systems start in the pass after its first enemy got AI, and see that enemy's later changes.
TEST_F(DispatchTest, ATypeStartsActingThePassAfterItsFirstSpawn) {
  auto tree = AiTree();
  Player({0, 0, 20});
  // The final false spawns it asleep. The first pass then only creates the type's feature.
  GameEntity* e = Enemy("AiCommonType", {0, 0, 0}, 5, false);
  Pass(*tree);
  EXPECT_FALSE(e->isAiScoutingState());
  e->isAIActivated(true);
  Pass(*tree);
  EXPECT_TRUE(e->isAiScoutingState());
  // The state is set to 0.3 s and one step of 1/60 s is taken off in the same pass, leaving about
  // 0.283.
  EXPECT_FLOAT_EQ(e->aiStateTimer()->timer, 0.3f - 1.0f / 60.0f);
}

// Spawned awake, before the pass that makes its type's features: the features were not there to see the
// activation, yet the enemy gets its type's first state one pass later, as an enemy woken later would.
TEST_F(DispatchTest, AnEnemyAwakeBeforeItsFeaturesExistGetsItsFirstStateNextPass) {
  const struct {
    const char* type;
    float firstScout;
  } cases[] = {{"AiCommonType", 0.3f},
               {"AiSniperType", 2},
               {"AiMeleeType", 0.5f},
               {"AiSuicide", 0.5f},
               {"AiMeleeTypeTeleport", 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case starts from empty contexts and a new tree. With the old tree, features from an
    // earlier type would already exist and the situation under test would not arise.
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 20});
    GameEntity* e = Enemy(c.type, {0, 0, 0}, 2);
    // A sleeping enemy of the same type guards against a catch-up that wakes everyone: it must
    // still have no state at the end.
    GameEntity* asleep = Enemy(c.type, {3, 0, 0}, 2, false);
    Pass(*tree);
    EXPECT_FALSE(e->isAiScoutingState() || e->isAiAggresiveState());
    Pass(*tree);
    ASSERT_TRUE(e->isAiScoutingState());
    // As with a later wake-up, one step is already gone: the sniper's 2 s reads about 1.983.
    EXPECT_FLOAT_EQ(e->aiStateTimer()->timer, c.firstScout - 1.0f / 60.0f);
    EXPECT_FALSE(asleep->isAIActivated() || asleep->isAiScoutingState());
  }
}

TEST(AiStatesTest, ReplaceStateSetsOneFlagAndAlwaysTheTimer) {
  Contexts::sharedInstance().Reset();
  GameEntity* e = Contexts::sharedInstance().game->CreateEntity();
  AiStates::ReplaceState(e, EnemyState::Scout, 2);
  EXPECT_TRUE(e->isAiScoutingState());
  EXPECT_FALSE(e->isAiAggresiveState());
  AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
  EXPECT_FALSE(e->isAiScoutingState());
  EXPECT_TRUE(e->isAiAggresiveState());
  // Overwrites the timer directly and then asks for the state the entity already has. A shortcut
  // for an unchanged state would leave -7 here instead of 4.
  e->mutableAiStateTimer()->timer = -7;
  AiStates::ReplaceState(e, EnemyState::Aggresive, 4);
  EXPECT_EQ(e->aiStateTimer()->timer, 4);
  Contexts::sharedInstance().Reset();
}

}  // namespace
