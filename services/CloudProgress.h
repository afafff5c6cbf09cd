#pragma once

#include "runtime/save/SaveController.h"
#include "runtime/save/SaveFields.h"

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

template <>
struct SaveFields<CloudProgress> {
  static constexpr std::string_view name = "CloudProgress";
  static void Visit(auto& r, auto&& v) {
    v("progress", r.progress);
    v("chestProgress", r.chestProgress);
    v("dailyProgress", r.dailyProgress);
    v("levelProgress", r.levelProgress);
  }
};
