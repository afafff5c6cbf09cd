#pragma once

#include "meta/windows/GUIModalWindow.h"

// Shown after a completed purchase. One copy per scene, made on first use.
class GUIPurchaseComplete final : public GUIModalWindow {
 public:
  ~GUIPurchaseComplete() override;
  // The live copy, instantiated from "GUI/PurchaseComplete" when there is none; null when it is missing.
  static GUIPurchaseComplete* Instance();

 private:
  static inline GUIPurchaseComplete* _instance = nullptr;
};
