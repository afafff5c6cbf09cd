#pragma once

#include "runtime/save/SaveFields.h"

// The shape of the games service's cloud copy: the four records it carries.
struct CloudProgress {
  SaveController::Progress progress;
  SaveController::ChestProgress chestProgress;
  SaveController::DailyProgress dailyProgress;
  SaveController::LevelProgress levelProgress;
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
