// Every tree holds its members in the specified order.
#include <gtest/gtest.h>

#include "runtime/core/PendingSystem.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "tests/runtime/RuntimeFixture.h"

using Names = std::vector<std::string>;

class TreeTest : public RuntimeFixture {
 protected:
  Services services;  // members stay empty: building a tree only keeps references
};

TEST_F(TreeTest, GlobalTrees) {
  auto global = GlobalController::CreateSystems(contexts(), services);
  EXPECT_EQ(MemberNames(*global),
            (Names{"EnumeratorListSystem", "PlayServicesFeature",   "AudioSystem",
                   "AudioClearSystem",     "AudioGlobalSystem",     "NotificationsSystem",
                   "AnalyticsFeature",     "BackActionsSystem",     "GUICloudSaveFeature",
                   "EndOfGameSystem",      "LoadSceneSystem",       "EquipWeaponsSystem",
                   "WeaponAddInventory",   "LevelUpSystem",         "GenerateNextLvlSystem",
                   "GenerateRandomChest",  "ChestProgressSystem",   "LevelSystem",
                   "ShopSystem",           "DailyTaskSystem",       "MoneySystem",
                   "InitAudioSystem",      "SetAudioBySettings",    "SetAudioMusicSystem",
                   "WindowsFeature",       "ControllsStickFeature", "PremiumSystem",
                   "DailySaveSystem",      "DifficultySystem",      "ChoosenHeroSystem",
                   "CalculateLevelSystem", "LevelStatsSystem"}));
  auto clean = GlobalController::CreateCleanSystems(contexts());
  EXPECT_EQ(MemberNames(*clean),
            (Names{"RewardChestSystem", "MinusWeaponSystem", "UiEventSystems", "TotalGameEventSystems",
                   "GameEventSystems", "GlobalEventSystems", "LanguageSystem", "FinishSave", "BuyCheckSystem",
                   "DestroyEntitySystem"}));
}

TEST_F(TreeTest, PlayTrees) {
  auto ai = std::make_shared<SystemTree>("AI");
  auto custom = std::make_shared<SystemTree>("Custom Feature");
  auto update = GameController::CreateSystems(contexts(), services, ai, custom);
  EXPECT_EQ(MemberNames(*update), (Names{"ArenaFeature",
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
                                         "TearDownSystem"}));
  // The containers are the very objects the root keeps.
  EXPECT_EQ(update->members()[4].get(), ai.get());
  EXPECT_EQ(update->members()[22].get(), custom.get());

  auto fixed = GameController::CreateFixedSystems(contexts(), services);
  EXPECT_EQ(MemberNames(*fixed),
            (Names{"CheckCollisionSystem", "StraightTransformSystem", "BulletCollisionSystem",
                   "SyncAgentCharSystem", "BulletHitGenerSystem"}));
}

TEST_F(TreeTest, RuntimeFeatures) {
  EXPECT_EQ(MemberNames(ServiceFeature(contexts())), (Names{"TimeSystem", "LifeTimeSystem", "TweenSystem",
                                                            "CleanCollisionsSystem", "TimeDeltaSystem"}));
  EXPECT_EQ(MemberNames(AfterUpdateFeature(contexts(), services)),
            (Names{"AnimationCatchClean", "PoolObjCreate", "LoadAssetSystem", "DisableDestorySystem",
                   "DisableSystem", "DisableDelaySystem", "FullDisableSystem", "FullDestroySystem",
                   "DestroyChildSystem", "DestroyEntityChilds"}));
  EXPECT_EQ(MemberNames(TransformFeature(contexts())),
            (Names{"AttachDeactiveSystem", "AttachDisableSystem", "SelfSyncSystem", "AddChildSystem",
                   "SyncPositionSystem", "FollowObjSystem", "PositionSystem"}));
}

TEST_F(TreeTest, APlaceholderSaysOnceThatItIsNotBuilt) {
  SystemTree tree("T");
  tree.Add(std::make_shared<PendingSystem>("SomeFutureSystem", "tests"));
  tree.Initialize();
  tree.Execute();
  tree.Execute();
  int count = 0;
  for (const auto& m : h.log())
    count += m.message.find("SomeFutureSystem is not built yet") != std::string::npos;
  EXPECT_EQ(count, 1);
}
