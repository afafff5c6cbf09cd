#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/values/SaveControllerRecords.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/core/Math.h"

class GUIChestItem;
namespace quarnel {
class Animator;
class Tween;
namespace ui {
class RectTransform;
}
}  // namespace quarnel

// The chest-opening window: the chest model shakes and opens, then the contents fly out one after another
// and the first close button appears. A fresh entity on every showing.
class GUIChestOpenWindow final : public GUICrossmenuWindow {
 public:
  // The opening timeline, in seconds.
  static constexpr float kShake = 0.5f;
  static constexpr float kItemStep = 0.1f;
  static constexpr float kItemFlight = 0.2f;

  GUIChestOpenWindow() : GUICrossmenuWindow(true) {}

  // Queues one view per thing shown: the coins (unless 0), the crystals (unless 0), each weapon in order.
  // Views left from an earlier opening are put away first.
  void SetLootBox(int money, int prem, const std::vector<SaveControllerRecords::WeaponObj>& weapons);
  // Shows chest model `chest` alone and plays the opening; fails for a model the window does not have.
  void OpenLootBox(int chest);

  // The views of this opening, in the order they fly out; they belong to `items`.
  const std::vector<GUIChestItem*>& currentQueue() const { return _currentQueue; }

  std::vector<GUIChestItem*> items;
  // Where the contents fly out from.
  quarnel::ui::RectTransform* childPos = nullptr;
  // One model per chest kind, each with the trigger "Open".
  std::vector<quarnel::Animator*> chests;

 protected:
  void Initialize() override;
  void OnDisable() override;

 private:
  // Takes a free view of `items`; fails when none is left.
  void Queue(const std::string& text, const std::string& img, int type, int addValue);
  // After the shake: each view flies from childPos to its place, kItemStep apart.
  void FlyOut();
  // Stops the opening that plays, puts the model back and every view away, and hides the close button.
  void ResetOpening();

  std::vector<GUIChestItem*> _currentQueue;
  std::vector<std::shared_ptr<quarnel::Tween>> _tweens;
  quarnel::ui::RectTransform* _shaken = nullptr;
  quarnel::Vector2 _shakenOrigin;
};
