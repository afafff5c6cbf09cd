#pragma once

#include "meta/windows/GUIModalWindow.h"

// Tells the player in the menu that the run ended because its stage could not be built. One copy per
// scene, made on first use.
class GUIStageNotBuilt final : public GUIModalWindow {
 public:
  ~GUIStageNotBuilt() override;
  // The live copy, instantiated from "GUI/StageNotBuilt" when there is none; null when it is missing.
  static GUIStageNotBuilt* Instance();

 private:
  static inline GUIStageNotBuilt* _instance = nullptr;
};
