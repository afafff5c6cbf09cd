#pragma once

#include "platform/engine/TypeRegistry.h"
#include "runtime/save/SaveController.h"

// The shape of the games service's cloud copy: the four records it carries.
struct CloudProgress {
  SaveController::Progress progress;
  SaveController::ChestProgress chestProgress;
  SaveController::DailyProgress dailyProgress;
  SaveController::LevelProgress levelProgress;
};

// Registered with the type registry at start-up: the XML form walks these fields.
inline const bool kCloudProgressRegistered = [] {
  quarnel::TypeRegistry::global()
      .Register<CloudProgress>("CloudProgress")
      .Field("progress", &CloudProgress::progress)
      .Field("chestProgress", &CloudProgress::chestProgress)
      .Field("dailyProgress", &CloudProgress::dailyProgress)
      .Field("levelProgress", &CloudProgress::levelProgress);
  return true;
}();
