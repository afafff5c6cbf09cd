/*
 * Builds the two scene-independent trees, "Global" and "Global Clean", from their layout tables.
 * Each function lists factories for the members the runtime owns and hands them to AddMembers,
 * which walks the table, calls a factory or asks the registry for each row, and throws when table
 * and factories disagree.
 */
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/Ui/UiEventSystems.h"
#include "runtime/audio/AudioClearSystem.h"
#include "runtime/audio/AudioGlobalSystem.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/InitAudioSystem.h"
#include "runtime/audio/SaveAudioSwitchStore.h"
#include "runtime/audio/SetAudioBySettings.h"
#include "runtime/audio/SetAudioMusicSystem.h"
#include "runtime/lifetime/DestroySystems.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/TreeBuilder.h"
#include "runtime/scenes/SceneSystems.h"

using std::make_shared;

// To add a runtime member, add both a row owned by kRuntime in kGlobalTree and a factory here
// under the same name; either one alone makes the start-up throw.
std::unique_ptr<SystemTree> GlobalController::CreateSystems(const GameRegistry& registry, Contexts& contexts,
                                                            Services& services) {
  auto tree = std::make_unique<SystemTree>("Global");
  // The lambdas capture by reference, which is sound because AddMembers calls them before this
  // function returns. Nothing is constructed until its row is reached, so construction order
  // follows the table too.
  const RuntimeMembers runtime = {
      {"EnumeratorListSystem", [&] { return make_shared<EnumeratorListSystem>(contexts); }},
      {"AudioSystem", [&] { return make_shared<AudioSystem>(contexts, services); }},
      {"AudioClearSystem", [&] { return make_shared<AudioClearSystem>(contexts); }},
      {"AudioGlobalSystem", [&] { return make_shared<AudioGlobalSystem>(contexts); }},
      {"LoadSceneSystem", [&] { return make_shared<LoadSceneSystem>(contexts, services); }},
      {"InitAudioSystem",
       [&] { return make_shared<InitAudioSystem>(contexts, SaveAudioSwitchStore::shared()); }},
      {"SetAudioBySettings", [&] { return make_shared<SetAudioBySettings>(contexts); }},
      {"SetAudioMusicSystem", [&] { return make_shared<SetAudioMusicSystem>(contexts); }},
  };
  AddMembers(*tree, kGlobalTree, runtime, registry, contexts, services);
  return tree;
}

// GlobalController runs this tree in its late pass, after "Global" has been cleaned up. The
// position of "DestroyEntitySystem" relative to the event systems is set by kGlobalCleanTree, not
// by the order of the entries below.
std::unique_ptr<SystemTree> GlobalController::CreateCleanSystems(const GameRegistry& registry,
                                                                 Contexts& contexts, Services& services) {
  auto tree = std::make_unique<SystemTree>("Global Clean");
  const RuntimeMembers runtime = {
      {"UiEventSystems", [&] { return make_shared<UiEventSystems>(contexts); }},
      {"TotalGameEventSystems", [&] { return make_shared<TotalGameEventSystems>(contexts); }},
      {"GameEventSystems", [&] { return make_shared<GameEventSystems>(contexts); }},
      {"GlobalEventSystems", [&] { return make_shared<GlobalEventSystems>(contexts); }},
      {"DestroyEntitySystem", [&] { return make_shared<DestroyEntitySystem>(contexts); }},
  };
  AddMembers(*tree, kGlobalCleanTree, runtime, registry, contexts, services);
  return tree;
}
