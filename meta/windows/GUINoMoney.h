#pragma once

#include <vector>

#include "meta/windows/GUIModalWindow.h"

namespace quarnel {
class SceneObject;
}

// "Not enough": type 0 coins, 1 crystals, 2 no rewarded video. One copy per scene, made on first use.
class GUINoMoney final : public GUIModalWindow {
 public:
  // The objects shown for one type.
  struct TypeObj {
    std::vector<quarnel::SceneObject*> types;
  };

  ~GUINoMoney() override;
  // The live copy, instantiated from "GUI/NoMoney" when there is none; null when the resource is missing.
  static GUINoMoney* Instance();
  // Entry `type` on, every other entry off, in list order.
  void SetType(int type);

  std::vector<TypeObj> types;

 private:
  static inline GUINoMoney* _instance = nullptr;
};
