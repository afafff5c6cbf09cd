/*
 * Builds the play scene's trees by pairing a layout table with factories. The table fixes which
 * members a tree has and their order; the runtime map makes those the runtime owns, and the
 * registry makes the rest. The paused tree is cut from a finished "Update" tree, not built anew.
 */
#include <algorithm>
#include <iterator>
#include <string_view>

#include "runtime/audio/AudioCueSystems.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "runtime/roots/TreeBuilder.h"
#include "runtime/scenes/SceneSystems.h"

using std::make_shared;

namespace {
// Their work stands still at time scale 0; run anyway they would only repeat the same casts and queries.
constexpr std::string_view kStoppedWhilePaused[] = {
    "AI", "AiStateFeature", "MeleeFeature", "CharacterFeature", "WeaponFeature", "NavigationFeature",
};
}  // namespace

std::unique_ptr<SystemTree> GameController::CreateSystems(const GameRegistry& registry, Contexts& contexts,
                                                          Services& services, std::shared_ptr<SystemTree> ai,
                                                          std::shared_ptr<SystemTree> customFeatures) {
  auto tree = std::make_unique<SystemTree>("Update");
  // The order of entries here does not matter, since members land in the order of kUpdateTree.
  // "AddCustomFeatureSystem" and "Custom Feature" share one object, so customFeatures must not be
  // null, and a change the system makes to it shows in the tree being run.
  const RuntimeMembers runtime = {
      {"ServiceFeature", [&] { return make_shared<ServiceFeature>(contexts); }},
      {"AI", [&] { return ai; }},
      {"AudioShotSystem", [&] { return make_shared<AudioShotSystem>(contexts); }},
      {"AudioSkillSystem", [&] { return make_shared<AudioSkillSystem>(contexts); }},
      {"AudioSkillReady", [&] { return make_shared<AudioSkillReady>(contexts); }},
      {"AudioLowHp", [&] { return make_shared<AudioLowHp>(contexts); }},
      {"EnemyHitAudioSystem", [&] { return make_shared<EnemyHitAudioSystem>(contexts); }},
      {"AddCustomFeatureSystem",
       [&] { return make_shared<AddCustomFeatureSystem>(contexts, *customFeatures); }},
      {"Custom Feature", [&] { return customFeatures; }},
      {"TransformFeature", [&] { return make_shared<TransformFeature>(contexts); }},
      {"AfterUpdateFeature", [&] { return make_shared<AfterUpdateFeature>(contexts, services); }},
      {"TearDownSystem", [&] { return make_shared<TearDownSystem>(contexts); }},
  };
  AddMembers(*tree, kUpdateTree, runtime, registry, contexts, services);
  return tree;
}

// Relies on member i of update coming from row i of kUpdateTree, which holds because AddMembers
// adds one member per row in table order. If row 3 is named "AI", members[3] is left out. Kept
// members are the same objects as in update, so they keep their state.
std::unique_ptr<SystemTree> GameController::CreatePausedSystems(const SystemTree& update) {
  auto tree = std::make_unique<SystemTree>("Update (paused)");
  const auto& members = update.members();
  for (std::size_t i = 0; i < members.size() && i < std::size(kUpdateTree); ++i)
    if (std::find(std::begin(kStoppedWhilePaused), std::end(kStoppedWhilePaused), kUpdateTree[i].name) ==
        std::end(kStoppedWhilePaused))
      tree->Add(members[i]);
  return tree;
}

std::unique_ptr<SystemTree> GameController::CreateFixedSystems(const GameRegistry& registry,
                                                               Contexts& contexts, Services& services) {
  // With an empty runtime map, a row of kFixedUpdateTree owned by kRuntime would throw in Build.
  auto tree = std::make_unique<SystemTree>("Fixed Update");
  AddMembers(*tree, kFixedUpdateTree, {}, registry, contexts, services);
  return tree;
}
