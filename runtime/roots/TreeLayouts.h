#pragma once

#include <string_view>

// One member of a system tree: the name it goes by (its class, or a container's own name) and the area
// that builds it. The runtime builds its own members in runtime/roots; the others come from the game
// registry, or stay placeholders.
struct TreeMember {
  std::string_view name;
  std::string_view owner;
};

inline constexpr std::string_view kRuntime = "runtime";

// The trees in their fixed order, written once: the roots build from these tables and the tests read them.

inline constexpr TreeMember kGlobalTree[] = {
    {"EnumeratorListSystem", kRuntime},
    {"PlayServicesFeature", "services"},
    {"AudioSystem", kRuntime},
    {"AudioClearSystem", kRuntime},
    {"AudioGlobalSystem", kRuntime},
    {"NotificationsSystem", "services"},
    {"AnalyticsFeature", "services"},
    {"BackActionsSystem", "meta"},
    {"GUICloudSaveFeature", "meta"},
    {"EndOfGameSystem", "levels: stage flow"},
    {"LoadSceneSystem", kRuntime},
    {"EquipWeaponsSystem", "meta"},
    {"WeaponAddInventory", "meta"},
    {"LevelUpSystem", "meta"},
    {"GenerateNextLvlSystem", "meta"},
    {"GenerateRandomChest", "meta"},
    {"ChestProgressSystem", "meta"},
    {"LevelSystem", "meta"},
    {"ShopSystem", "meta"},
    {"DailyTaskSystem", "meta"},
    {"MoneySystem", "meta"},
    {"InitAudioSystem", kRuntime},
    {"SetAudioBySettings", kRuntime},
    {"SetAudioMusicSystem", kRuntime},
    {"WindowsFeature", "meta"},
    {"ControllsStickFeature", "combat"},
    {"PremiumSystem", "meta"},
    {"DailySaveSystem", "meta"},
    {"DifficultySystem", "meta"},
    {"ChoosenHeroSystem", "meta"},
    {"CalculateLevelSystem", "meta"},
    {"LevelStatsSystem", "meta"},
};

inline constexpr TreeMember kGlobalCleanTree[] = {
    {"RewardChestSystem", "meta"},  {"MinusWeaponSystem", "meta"},
    {"UiEventSystems", kRuntime},   {"TotalGameEventSystems", kRuntime},
    {"GameEventSystems", kRuntime}, {"GlobalEventSystems", kRuntime},
    {"LanguageSystem", "meta"},     {"FinishSave", "levels: stage flow"},
    {"BuyCheckSystem", "meta"},     {"DestroyEntitySystem", kRuntime},
};

// "AI" and "Custom Feature" are the play root's run-time containers, run as they are at each pass.
inline constexpr TreeMember kUpdateTree[] = {
    {"ArenaFeature", "levels: arenas"},
    {"ServiceFeature", kRuntime},
    {"InputFeature", "combat"},
    {"GamePauseSystem", "meta"},
    {"AI", kRuntime},
    {"AiStateFeature", "ai"},
    {"MeleeFeature", "combat"},
    {"AudioShotSystem", kRuntime},
    {"AudioSkillSystem", kRuntime},
    {"AudioSkillReady", kRuntime},
    {"AudioLowHp", kRuntime},
    {"EnemyHitAudioSystem", kRuntime},
    {"PlayerFeature", "combat"},
    {"CharacterFeature", "combat"},
    {"WeaponFeature", "combat"},
    {"CameraFeature", "combat"},
    {"NavigationFeature", "ai"},
    {"ModificatorFeature", "combat"},
    {"ViewFeature", "combat"},
    {"TotalGameFeature", "levels: stage flow"},
    {"BoosterFeature", "combat"},
    {"AddCustomFeatureSystem", kRuntime},
    {"Custom Feature", kRuntime},
    {"TransformFeature", kRuntime},
    {"AfterUpdateFeature", kRuntime},
    {"TearDownSystem", kRuntime},
};

inline constexpr TreeMember kFixedUpdateTree[] = {
    {"CheckCollisionSystem", "combat"},  {"StraightTransformSystem", "combat"},
    {"BulletCollisionSystem", "combat"}, {"SyncAgentCharSystem", "ai"},
    {"BulletHitGenerSystem", "combat"},
};

inline constexpr TreeMember kServiceFeature[] = {
    {"TimeSystem", kRuntime},      {"LifeTimeSystem", kRuntime},
    {"TweenSystem", kRuntime},     {"CleanCollisionsSystem", kRuntime},
    {"TimeDeltaSystem", kRuntime},
};

inline constexpr TreeMember kAfterUpdateFeature[] = {
    {"AnimationCatchClean", kRuntime},  {"PoolObjCreate", kRuntime},     {"LoadAssetSystem", kRuntime},
    {"DisableDestorySystem", kRuntime}, {"DisableSystem", kRuntime},     {"DisableDelaySystem", kRuntime},
    {"FullDisableSystem", kRuntime},    {"FullDestroySystem", kRuntime}, {"DestroyChildSystem", kRuntime},
    {"DestroyEntityChilds", kRuntime},
};

inline constexpr TreeMember kTransformFeature[] = {
    {"AttachDeactiveSystem", kRuntime}, {"AttachDisableSystem", kRuntime}, {"SelfSyncSystem", kRuntime},
    {"AddChildSystem", kRuntime},       {"SyncPositionSystem", kRuntime},  {"FollowObjSystem", kRuntime},
    {"PositionSystem", kRuntime},
};
