#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
class Sequence;
namespace render {
class Texture2D;
}
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace quarnel

// A HUD pop-up that slides `t` to anchored y 0 in 0.3 s, holds, and slides back: one kept sequence played
// forward and then backwards, 2.6 s in all, on game time.
class HUDPopup : public quarnel::Behaviour {
 public:
  quarnel::ui::RectTransform* t = nullptr;
  std::function<void()> onComplete;

  bool Moving() const { return _moving; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Shows the pop-up: plays forward from where it is (a call while it goes back turns it out again).
  void Show();
  virtual void Initialize() = 0;

 private:
  std::shared_ptr<quarnel::Sequence> _seq;
  quarnel::Vector2 _targetAnchor{};
  bool _moving = false;
};

// The run's coins, counted toward the target in about five steps of 0.1 s of game time.
class HUDMoneyField final : public HUDPopup {
 public:
  quarnel::ui::Label* moneyField = nullptr;

  // A new target (coins) slides the pop-up out and counts toward it; the same target again does nothing.
  void Init(int value);
  void AddMoney() { Init(_current + 50); }
  // Starts the counting routine, which runs while the field lives; once, from Initialize.
  void Complete();
  // The coins the field shows now.
  int current() const { return _current; }

 protected:
  void Initialize() override { Complete(); }

 private:
  quarnel::Routine Count();

  int _target = 0;
  int _current = 0;
  int _speed = 1;
};

// Announces a weapon found in the run: its picture and the colour of its rarity.
class HUDLootEarn final : public HUDPopup {
 public:
  quarnel::ui::Image* imgWeapon = nullptr;
  quarnel::ui::Image* imgHighlight = nullptr;
  std::array<quarnel::Color, 3> rarities{};
  // One marker per rarity; only the weapon's rarity is shown.
  std::array<quarnel::SceneObject*, 3> go{};

  // Slides out with the weapon of that catalogue id; an unknown id fails.
  void Init(int weaponId);

 protected:
  void Initialize() override {}
};

// One step of the coin counter: `current` moved toward `target` by at most `speed`, never past it.
int CountToward(int current, int target, int speed);
// The counter's step size for a new target: max(1, |target - current| / 5).
int CountSpeed(int current, int target);
