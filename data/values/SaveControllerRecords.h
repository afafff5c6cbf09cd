#pragma once

#include <memory>
#include <vector>

#include "data/values/IdDictionary.h"

// The progress-save record types that component records hold. The save (SaveController, core runtime)
// derives from this, so that SaveController::WeaponObj and SaveController::ChestProgress name these types.
struct SaveControllerRecords {
  // One owned weapon; kept in an inventory under primaryId.
  struct WeaponObj : IdValue {
    float damage = 0;
    int type = 0;
    int id = 0;
    int level = 0;
    int primaryId = 0;
    float expProgress = 0;
    int rarity = 0;

    int PrimaryId() const override { return primaryId; }
    void PrimaryId(int value) override { primaryId = value; }
  };

  // The chest luck table; `rand` is the same list object as the Global ChestProgress component's.
  struct ChestProgress {
    // One chest kind's current outcome weights (none until the chest generator fills them).
    struct ChestRand {
      std::shared_ptr<std::vector<float>> weightChances;
    };
    std::shared_ptr<std::vector<ChestRand>> rand = std::make_shared<std::vector<ChestRand>>();
  };
};
