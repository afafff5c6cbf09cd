// Every tree holds its members in the order of its layout table, the runtime's own members are the real
// systems, and an area's registered member takes its placeholder's place.
#include <gtest/gtest.h>

#include <map>
#include <span>

#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/Ui/UiEventSystems.h"
#include "platform/core/Error.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/PendingSystem.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "runtime/roots/TreeBuilder.h"
#include "tests/runtime/RuntimeFixture.h"

using Names = std::vector<std::string>;

namespace {
// Copies the table's names into strings, so they compare directly with what MemberNames reads from
// a built tree.
Names NamesOf(std::span<const TreeMember> layout) {
  Names names;
  for (const auto& member : layout) names.emplace_back(member.name);
  return names;
}

// The tree follows its table: the names in order, the runtime's members built, the others placeholders
// unless `registered` names them.
void ExpectLayout(const SystemTree& tree, std::span<const TreeMember> layout, const GameRegistry& registry) {
  // Fatal, because the loop below uses the table's positions to index the tree's members and would
  // read past the end of a shorter tree.
  ASSERT_EQ(MemberNames(tree), NamesOf(layout)) << tree.name();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const bool pending = dynamic_cast<const PendingSystem*>(tree.members()[i].get()) != nullptr;
    // A placeholder is expected exactly where the runtime does not own the member and no factory
    // is registered for it. A runtime member that turns out to be a placeholder therefore fails,
    // and so does a real system where nobody registered one.
    const bool upper = layout[i].owner != kRuntime && !registry.Has(layout[i].name);
    EXPECT_EQ(pending, upper) << tree.name() << ": " << layout[i].name;
  }
}

// Counts its runs in an int that belongs to the test, so the result stays readable once the member
// is inside a tree. The int has to live until the last pass.
class FakeMember final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit FakeMember(int& runs) : runs_(runs) {}
  void Execute() override { ++runs_; }

 private:
  int& runs_;
};
}  // namespace

// Brings its own registry, so a factory registered by one test reaches neither
// GameRegistry::global() nor another test.
class TreeTest : public RuntimeFixture {
 protected:
  Services services;  // members stay empty: building a tree only keeps references
  GameRegistry registry;
};

TEST_F(TreeTest, GlobalTreesFollowTheirTables) {
  // The tree is a temporary that lives until the call has returned, which is enough as
  // ExpectLayout keeps no reference to it.
  ExpectLayout(*GlobalController::CreateSystems(registry, contexts(), services), kGlobalTree, registry);
  ExpectLayout(*GlobalController::CreateCleanSystems(registry, contexts(), services), kGlobalCleanTree,
               registry);
}

TEST_F(TreeTest, PlayTreesFollowTheirTables) {
  // The two containers are made by the caller and passed in, because systems are added to them
  // from outside later on. A copy inside the tree would not see those.
  auto ai = std::make_shared<SystemTree>("AI");
  auto custom = std::make_shared<SystemTree>("Custom Feature");
  auto update = GameController::CreateSystems(registry, contexts(), services, ai, custom);
  ExpectLayout(*update, kUpdateTree, registry);
  // The containers are the very objects the root keeps.
  EXPECT_EQ(update->members()[4].get(), ai.get());
  // Positions count from zero, so a member inserted ahead of the containers shifts these numbers
  // and the index that StartUpTests uses for the AI.
  EXPECT_EQ(update->members()[22].get(), custom.get());
  ExpectLayout(*GameController::CreateFixedSystems(registry, contexts(), services), kFixedUpdateTree,
               registry);
}

TEST_F(TreeTest, RuntimeFeaturesFollowTheirTables) {
  ExpectLayout(ServiceFeature(contexts()), kServiceFeature, registry);
  ExpectLayout(AfterUpdateFeature(contexts(), services), kAfterUpdateFeature, registry);
  ExpectLayout(TransformFeature(contexts()), kTransformFeature, registry);
}

// The fixed orders written out by hand, independent of the layout tables the builders read: a table that is
// reordered, shortened or misspelt fails here.
TEST_F(TreeTest, TreesHoldTheFixedOrder) {
  // An intended change of order has to be made here as well as in the table. Names are compared
  // letter by letter, so spellings such as ControllsStickFeature are part of them.
  const Names global = {"EnumeratorListSystem", "PlayServicesFeature",   "AudioSystem",
                        "AudioClearSystem",     "AudioGlobalSystem",     "NotificationsSystem",
                        "AnalyticsFeature",     "BackActionsSystem",     "GUICloudSaveFeature",
                        "EndOfGameSystem",      "LoadSceneSystem",       "EquipWeaponsSystem",
                        "WeaponAddInventory",   "LevelUpSystem",         "GenerateNextLvlSystem",
                        "GenerateRandomChest",  "ChestProgressSystem",   "LevelSystem",
                        "ShopSystem",           "DailyTaskSystem",       "MoneySystem",
                        "InitAudioSystem",      "SetAudioBySettings",    "SetAudioMusicSystem",
                        "WindowsFeature",       "ControllsStickFeature", "PremiumSystem",
                        "DailySaveSystem",      "DifficultySystem",      "ChoosenHeroSystem",
                        "CalculateLevelSystem", "LevelStatsSystem"};
  const Names globalClean = {"RewardChestSystem",     "MinusWeaponSystem", "UiEventSystems",
                             "TotalGameEventSystems", "GameEventSystems",  "GlobalEventSystems",
                             "LanguageSystem",        "FinishSave",        "BuyCheckSystem",
                             "DestroyEntitySystem"};
  // AddCustomFeatureSystem stands directly before the custom container. That way a feature
  // requested earlier in the frame is added and then run in the same pass, as the scene change
  // tests expect.
  const Names update = {"ArenaFeature",
                        "ServiceFeature",
                        "InputFeature",
                        "GamePauseSystem",
                        "AI",
                        "AiStateFeature",
                        "MeleeFeature",
                        "AudioShotSystem",
                        "AudioSkillSystem",
                        "AudioSkillReady",
                        "AudioLowHp",
                        "EnemyHitAudioSystem",
                        "PlayerFeature",
                        "CharacterFeature",
                        "WeaponFeature",
                        "CameraFeature",
                        "NavigationFeature",
                        "ModificatorFeature",
                        "ViewFeature",
                        "TotalGameFeature",
                        "BoosterFeature",
                        "AddCustomFeatureSystem",
                        "Custom Feature",
                        "TransformFeature",
                        "AfterUpdateFeature",
                        "TearDownSystem"};
  const Names fixed = {"CheckCollisionSystem", "StraightTransformSystem", "BulletCollisionSystem",
                       "SyncAgentCharSystem", "BulletHitGenerSystem"};
  EXPECT_EQ(MemberNames(*GlobalController::CreateSystems(registry, contexts(), services)), global);
  EXPECT_EQ(MemberNames(*GlobalController::CreateCleanSystems(registry, contexts(), services)), globalClean);
  auto ai = std::make_shared<SystemTree>("AI");
  auto custom = std::make_shared<SystemTree>("Custom Feature");
  EXPECT_EQ(MemberNames(*GameController::CreateSystems(registry, contexts(), services, ai, custom)), update);
  EXPECT_EQ(MemberNames(*GameController::CreateFixedSystems(registry, contexts(), services)), fixed);

  EXPECT_EQ(MemberNames(ServiceFeature(contexts())), (Names{"TimeSystem", "LifeTimeSystem", "TweenSystem",
                                                            "CleanCollisionsSystem", "TimeDeltaSystem"}));
  EXPECT_EQ(MemberNames(AfterUpdateFeature(contexts(), services)),
            (Names{"AnimationCatchClean", "PoolObjCreate", "LoadAssetSystem", "DisableDestorySystem",
                   "DisableSystem", "DisableDelaySystem", "FullDisableSystem", "FullDestroySystem",
                   "DestroyChildSystem", "DestroyEntityChilds"}));
  // FollowObjSystem comes before PositionSystem, which fits the follower test: a single step has
  // to bring both the child's position component and its scene object to the new place.
  EXPECT_EQ(MemberNames(TransformFeature(contexts())),
            (Names{"AttachDeactiveSystem", "AttachDisableSystem", "SelfSyncSystem", "AddChildSystem",
                   "SyncPositionSystem", "FollowObjSystem", "PositionSystem"}));
}

TEST_F(TreeTest, ARegisteredFactoryTakesItsPlaceholdersPlace) {
  // Shared by both fakes, so 2 after one pass of each tree means that each of them ran.
  int runs = 0;
  Contexts* seenContexts = nullptr;
  Services* seenServices = nullptr;
  // Keeps the addresses the factory was given, to prove that it receives the caller's own contexts
  // and services and not copies.
  registry.Register("InputFeature", [&](Contexts& c, Services& s) {
    seenContexts = &c;
    seenServices = &s;
    return std::make_shared<FakeMember>(runs);
  });
  registry.Register("BulletHitGenerSystem",
                    [&](Contexts&, Services&) { return std::make_shared<FakeMember>(runs); });
  auto update =
      GameController::CreateSystems(registry, contexts(), services, std::make_shared<SystemTree>("AI"),
                                    std::make_shared<SystemTree>("Custom Feature"));
  auto fixed = GameController::CreateFixedSystems(registry, contexts(), services);
  Names expected = NamesOf(kUpdateTree);
  // Position 2 is that of InputFeature. The fake carries no name of its own and is listed by its
  // type with the namespace, so renaming or moving FakeMember changes this text.
  expected[2] = "(anonymous namespace)::FakeMember";
  EXPECT_EQ(MemberNames(*update), expected);
  EXPECT_EQ(seenContexts, &contexts());
  EXPECT_EQ(seenServices, &services);
  EXPECT_EQ(SystemName(*fixed->members().back()), "(anonymous namespace)::FakeMember");
  // Registering the last fixed member leaves the others alone: the first one has no factory and
  // stays a placeholder.
  EXPECT_NE(dynamic_cast<PendingSystem*>(fixed->members().front().get()), nullptr);
  // The passes also run the remaining placeholders and the real runtime members, without
  // Initialize having been called.
  update->Execute();
  fixed->Execute();
  EXPECT_EQ(runs, 2);
}

// While paused the world's actors wait and the rest of "Update" goes on, in its order.
TEST_F(TreeTest, APausedPassRunsAllButTheStoppedWorld) {
  // The members that get a counting fake, with what the paused pass must do to each. AI and the
  // custom container are not listed, since they are handed in ready-made and counted apart below.
  struct Case {
    const char* member;
    bool runsWhilePaused;
  } cases[] = {
      {"ArenaFeature", true},       {"InputFeature", true},       {"GamePauseSystem", true},
      {"AiStateFeature", false},    {"MeleeFeature", false},      {"PlayerFeature", true},
      {"CharacterFeature", false},  {"WeaponFeature", false},     {"CameraFeature", true},
      {"NavigationFeature", false}, {"ModificatorFeature", true}, {"ViewFeature", true},
      {"TotalGameFeature", true},   {"BoosterFeature", true},
  };
  // Each fake holds a reference to its entry. A std::map keeps such references valid while further
  // entries are added; a container that moves its elements would not.
  std::map<std::string, int> runs;
  for (const Case& c : cases)
    registry.Register(c.member, [&runs, name = std::string(c.member)](Contexts&, Services&) {
      return std::make_shared<FakeMember>(runs[name]);
    });
  auto ai = std::make_shared<SystemTree>("AI");
  auto custom = std::make_shared<SystemTree>("Custom Feature");
  int aiRuns = 0, customRuns = 0;
  ai->Add(std::make_shared<FakeMember>(aiRuns));
  custom->Add(std::make_shared<FakeMember>(customRuns));
  auto update = GameController::CreateSystems(registry, contexts(), services, ai, custom);
  // Made from the finished tree and without the registry, so it works on the same members and
  // their runs land in the same counters. The full tree is not executed here, which leaves the
  // paused pass as the one source of the counts.
  auto paused = GameController::CreatePausedSystems(*update);
  paused->Execute();
  for (const Case& c : cases) EXPECT_EQ(runs[c.member], c.runsWhilePaused ? 1 : 0) << c.member;
  EXPECT_EQ(aiRuns, 0);
  EXPECT_EQ(customRuns, 1);
}

TEST_F(TreeTest, RegistrationErrorsAreCaughtEarly) {
  // Makes nothing on purpose. Registering it is accepted, because the result is not known until
  // the factory is called during the building of a tree.
  auto make = [](Contexts&, Services&) -> std::shared_ptr<quarnel::ecs::ISystem> { return nullptr; };
  registry.Register("ArenaFeature", make);
  EXPECT_THROW(registry.Register("ArenaFeature", make), quarnel::Error);  // two areas cannot build one member
  // An empty function is refused at once here, unlike the start-up hooks, where null brings the
  // placeholder back.
  EXPECT_THROW(registry.Register("InputFeature", nullptr), quarnel::Error);
  // A factory that makes nothing names its member when the tree is built.
  EXPECT_THROW(
      GameController::CreateSystems(registry, contexts(), services, std::make_shared<SystemTree>("AI"),
                                    std::make_shared<SystemTree>("Custom Feature")),
      quarnel::Error);
}

TEST_F(TreeTest, OnlyAnAreasOwnMembersMayBeRegistered) {
  // The factory's result plays no part in this test: the check receives just the registry, and
  // what it judges are the registered names.
  auto make = [](Contexts&, Services&) { return std::make_shared<PendingSystem>("x", "tests"); };
  registry.Register("WindowsFeature", make);
  registry.Register("SyncAgentCharSystem", make);
  registry.Register("LockEnemySystem", make);  // made inside another area's feature
  EXPECT_NO_THROW(CheckRegisteredMembers(registry));
  // A registry of its own, so the error can come from TearDownSystem and not from the names
  // accepted above.
  GameRegistry runtimeOwn;  // the runtime's own members are not an area's to replace
  runtimeOwn.Register("TearDownSystem", make);
  EXPECT_THROW(CheckRegisteredMembers(runtimeOwn), quarnel::Error);
}

TEST_F(TreeTest, ALayoutAndItsRuntimeMembersMustAgree) {
  // One member of each kind: A has to be made by the runtime's own list, while B comes from the
  // registry or becomes a placeholder.
  const TreeMember layout[] = {{"A", kRuntime}, {"B", "combat"}};
  auto make = [] { return std::make_shared<PendingSystem>("A", "tests"); };
  SystemTree missing("T");
  // The list of makers is empty, so nobody builds A although the table gives it to the runtime.
  EXPECT_THROW(AddMembers(missing, layout, {}, registry, contexts(), services), quarnel::Error);
  SystemTree extra("T");
  // A is provided, but C has no place in the table; dropping it silently would hide a system that
  // never runs.
  EXPECT_THROW(AddMembers(extra, layout, {{"A", make}, {"C", make}}, registry, contexts(), services),
               quarnel::Error);
  SystemTree runtimeOnly("T");
  // This form takes no registry and so cannot fill B, which belongs to another area; a table given
  // to it may hold runtime members only.
  EXPECT_THROW(AddMembers(runtimeOnly, layout, {{"A", make}}), quarnel::Error);
}

TEST_F(TreeTest, StartUpHooksFallBackToTheirPlaceholders) {
  // Without a hook the answer is 0, even for difficulty 3. The hook registered next gives 3 + 1 =
  // 4, so the two cannot be confused.
  EXPECT_EQ(registry.locationIndexForDifficulty(3), 0);
  registry.locationIndexForDifficulty.Register([](int difficulty) { return difficulty + 1; });
  EXPECT_EQ(registry.locationIndexForDifficulty(3), 4);
  // Null takes the hook out again, which the start-up tests rely on to restore the shared
  // registry.
  registry.locationIndexForDifficulty.Register(nullptr);
  EXPECT_FALSE(registry.locationIndexForDifficulty.registered());
  EXPECT_EQ(registry.locationIndexForDifficulty(3), 0);
}

TEST_F(TreeTest, APlaceholderSaysOnceThatItIsNotBuilt) {
  SystemTree tree("T");
  tree.Add(std::make_shared<PendingSystem>("SomeFutureSystem", "tests"));
  // Initialize and two passes give the placeholder three occasions to report itself, of which one
  // may reach the log.
  tree.Initialize();
  tree.Execute();
  tree.Execute();
  int count = 0;
  // Looks for the text inside each message, so other log lines and anything added around the
  // sentence do not disturb the count.
  for (const auto& m : h.log())
    count += m.message.find("SomeFutureSystem is not built yet") != std::string::npos;
  EXPECT_EQ(count, 1);
}
