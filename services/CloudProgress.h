#pragma once

#include "platform/engine/TypeRegistry.h"
#include "runtime/save/SaveController.h"

// The cloud copy of the progress: the four records of the progress save that travel. Built from the live
// save it shares the records' lists, not copies of them.
struct CloudProgress {
  SaveController::Progress progress;
  SaveController::ChestProgress chestProgress;
  SaveController::DailyProgress dailyProgress;
  SaveController::LevelProgress levelProgress;

  CloudProgress() = default;
  explicit CloudProgress(const SaveController& save)
      : progress(save.GameProgress),
        chestProgress(save.Chest),
        dailyProgress(save.Dailies),
        levelProgress(save.LvlProgress) {}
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
