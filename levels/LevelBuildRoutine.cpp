#include "levels/LevelBuildRoutine.h"

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GlobalComponents.h"
#include "levels/DTTestController.h"
#include "levels/LevelSceneBuilder.h"
#include "levels/SCRAllLocations.h"
#include "levels/StageFlowSystems.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "runtime/roots/GameController.h"
#include "runtime/save/SaveController.h"
#include "runtime/scenes/SceneSystems.h"

namespace quarnel::levels {

namespace {

constexpr int kCountRooms = 3;
constexpr int kWidthWall = 2;
constexpr int kBossStage = 3;

// Builds the stage; false (with the reason logged) when it cannot be made.
bool BuildStage(Contexts& contexts, Engine& engine) {
  const SCRAllLocations& all = SCRAllLocations::Instance();
  const auto* location = contexts.totalGame->hasLocation() ? contexts.totalGame->location() : nullptr;
  const int index = location ? location->currentLocation - 1 : 0;
  if (index < 0 || index >= static_cast<int>(all.locations.size())) {
    Log::Error("Level: location " + std::to_string(index + 1) + " is not configured");
    return false;
  }
  const bool bossStage = location && location->stage == kBossStage;
  DTTestController builder(all.locations[index], all.pieces[index], kWidthWall);
  for (int attempt = 0; attempt < kMaxStageAttempts; ++attempt) {
    const PlannedLevel level = builder.GenerateRooms(bossStage, kCountRooms, Random::global());
    if (level.status != GenerationStatus::Success) {
      Log::Warning(std::string("Level: generation failed (") + Describe(level.status) + "), drawing again");
      continue;
    }
    auto* root = Objects::FindOfType<GameController>();
    StandLevel(level.plan, all.locations[index], contexts, engine, root ? root->cubemapCamera : nullptr);
    return true;
  }
  Log::Error("Level: no stage could be generated");
  return false;
}

// The run cannot go on without its stage: it ends as a lost run ends (its takings paid into the profile
// and onto the file, the run cleared, the play contexts emptied) and the menu says why.
void EndRunWithoutStage(Contexts& contexts) {
  PayOutRun(contexts);
  SaveController::RequestFlush();
  ClearRun(contexts);
  TearDownSystem(contexts).TearDown();
  GameController::ReportStageNotBuilt();
  contexts.global->ReplaceLoadedScene("MainMenu", LoadedSceneComponent::ETypeScene::Loading);
}

}  // namespace

Routine BuildLevel(Contexts& contexts, Engine& engine, std::shared_ptr<bool> finished) {
  bool built = false;
  try {
    built = BuildStage(contexts, engine);
  } catch (const Error& e) {
    Log::Error("Level: the stage could not be built: " + e.message());
  }
  if (built)
    *finished = true;
  else
    EndRunWithoutStage(contexts);
  co_return;
}

}  // namespace quarnel::levels
