#pragma once

#include "meta/windows/GUIActivateWindow.h"

// A notification badge on the object `go`: shown while CheckActive holds, re-checked by its listeners.
class GUIHighlight : public GUIActivateWindow {
 public:
  // Adds the listeners, then shows the badge as CheckActive says; once, from the menu's root as it wakes.
  void Initialize();
  // Shows the badge as CheckActive says; the listeners call it.
  void StateActivate();
  void SetActive(bool active);

  quarnel::SceneObject* go = nullptr;

 protected:
  virtual void AddListeners() = 0;
  virtual bool CheckActive() = 0;
  quarnel::SceneObject& Target() const override;
};
