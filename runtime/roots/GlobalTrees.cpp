#include "runtime/audio/AudioClearSystem.h"
#include "runtime/audio/AudioGlobalSystem.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/InitAudioSystem.h"
#include "runtime/audio/SaveAudioSwitchStore.h"
#include "runtime/audio/SetAudioBySettings.h"
#include "runtime/audio/SetAudioMusicSystem.h"
#include "runtime/lifetime/DestroySystems.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/Pending.h"
#include "runtime/scenes/SceneSystems.h"

using std::make_shared;

std::unique_ptr<SystemTree> GlobalController::CreateSystems(Contexts& contexts, Services& /*services*/) {
  auto tree = std::make_unique<SystemTree>("Global");
  tree->Add(make_shared<EnumeratorListSystem>(contexts));
  tree->Add(Pending("PlayServicesFeature", "services"));
  tree->Add(make_shared<AudioSystem>(contexts));
  tree->Add(make_shared<AudioClearSystem>(contexts));
  tree->Add(make_shared<AudioGlobalSystem>(contexts));
  tree->Add(Pending("NotificationsSystem", "services"));
  tree->Add(Pending("AnalyticsFeature", "services"));
  tree->Add(Pending("BackActionsSystem", "meta"));
  tree->Add(Pending("GUICloudSaveFeature", "meta"));
  tree->Add(Pending("EndOfGameSystem", "levels: stage flow"));
  tree->Add(make_shared<LoadSceneSystem>(contexts));
  tree->Add(Pending("EquipWeaponsSystem", "meta"));
  tree->Add(Pending("WeaponAddInventory", "meta"));
  tree->Add(Pending("LevelUpSystem", "meta"));
  tree->Add(Pending("GenerateNextLvlSystem", "meta"));
  tree->Add(Pending("GenerateRandomChest", "meta"));
  tree->Add(Pending("ChestProgressSystem", "meta"));
  tree->Add(Pending("LevelSystem", "meta"));
  tree->Add(Pending("ShopSystem", "meta"));
  tree->Add(Pending("DailyTaskSystem", "meta"));
  tree->Add(Pending("MoneySystem", "meta"));
  tree->Add(make_shared<InitAudioSystem>(contexts, SaveAudioSwitchStore::shared()));
  tree->Add(make_shared<SetAudioBySettings>(contexts));
  tree->Add(make_shared<SetAudioMusicSystem>(contexts));
  tree->Add(Pending("WindowsFeature", "meta"));
  tree->Add(Pending("ControllsStickFeature", "combat"));
  tree->Add(Pending("PremiumSystem", "meta"));
  tree->Add(Pending("DailySaveSystem", "meta"));
  tree->Add(Pending("DifficultySystem", "meta"));
  tree->Add(Pending("ChoosenHeroSystem", "meta"));
  tree->Add(Pending("CalculateLevelSystem", "meta"));
  tree->Add(Pending("LevelStatsSystem", "meta"));
  return tree;
}

std::unique_ptr<SystemTree> GlobalController::CreateCleanSystems(Contexts& contexts) {
  auto tree = std::make_unique<SystemTree>("Global Clean");
  tree->Add(Pending("RewardChestSystem", "meta"));
  tree->Add(Pending("MinusWeaponSystem", "meta"));
  tree->Add(make_shared<UiEventSystems>(contexts));
  tree->Add(make_shared<TotalGameEventSystems>(contexts));
  tree->Add(make_shared<GameEventSystems>(contexts));
  tree->Add(make_shared<GlobalEventSystems>(contexts));
  tree->Add(Pending("LanguageSystem", "meta"));
  tree->Add(Pending("FinishSave", "levels: stage flow"));
  tree->Add(Pending("BuyCheckSystem", "meta"));
  tree->Add(make_shared<DestroyEntitySystem>(contexts));
  return tree;
}
