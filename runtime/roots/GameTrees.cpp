#include "runtime/audio/AudioCueSystems.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/Pending.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "runtime/scenes/SceneSystems.h"

using std::make_shared;

std::unique_ptr<SystemTree> GameController::CreateSystems(Contexts& contexts, Services& services,
                                                          std::shared_ptr<SystemTree> ai,
                                                          std::shared_ptr<SystemTree> customFeatures) {
  auto tree = std::make_unique<SystemTree>("Update");
  tree->Add(Pending("ArenaFeature", "levels: arenas"));
  tree->Add(make_shared<ServiceFeature>(contexts));
  tree->Add(Pending("InputFeature", "combat"));
  tree->Add(Pending("GamePauseSystem", "meta"));
  tree->Add(ai);
  tree->Add(Pending("AiStateFeature", "ai"));
  tree->Add(Pending("MeleeFeature", "combat"));
  tree->Add(make_shared<AudioShotSystem>(contexts));
  tree->Add(make_shared<AudioSkillSystem>(contexts));
  tree->Add(make_shared<AudioSkillReady>(contexts));
  tree->Add(make_shared<AudioLowHp>(contexts));
  tree->Add(make_shared<EnemyHitAudioSystem>(contexts));
  tree->Add(Pending("PlayerFeature", "combat"));
  tree->Add(Pending("CharacterFeature", "combat"));
  tree->Add(Pending("WeaponFeature", "combat"));
  tree->Add(Pending("CameraFeature", "combat"));
  tree->Add(Pending("NavigationFeature", "ai"));
  tree->Add(Pending("ModificatorFeature", "combat"));
  tree->Add(Pending("ViewFeature", "combat"));
  tree->Add(Pending("TotalGameFeature", "levels: stage flow"));
  tree->Add(Pending("BoosterFeature", "combat"));
  tree->Add(make_shared<AddCustomFeatureSystem>(contexts, *customFeatures));
  tree->Add(customFeatures);
  tree->Add(make_shared<TransformFeature>(contexts));
  tree->Add(make_shared<AfterUpdateFeature>(contexts, services));
  tree->Add(make_shared<TearDownSystem>(contexts));
  return tree;
}

std::unique_ptr<SystemTree> GameController::CreateFixedSystems(Contexts& /*contexts*/,
                                                               Services& /*services*/) {
  auto tree = std::make_unique<SystemTree>("Fixed Update");
  tree->Add(Pending("CheckCollisionSystem", "combat"));
  tree->Add(Pending("StraightTransformSystem", "combat"));
  tree->Add(Pending("BulletCollisionSystem", "combat"));
  tree->Add(Pending("SyncAgentCharSystem", "ai"));
  tree->Add(Pending("BulletHitGenerSystem", "combat"));
  return tree;
}
