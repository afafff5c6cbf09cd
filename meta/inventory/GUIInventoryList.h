#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "data/values/SaveControllerRecords.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Image;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace quarnel::ui

// One weapon of a weapon list: its picture and name on the colour of its rarity, and a toggle that
// reports the weapon's key while the view is shown.
class GUIInventoryObj final : public quarnel::Behaviour {
 public:
  // Weapon `weaponId` of the catalogue (an unknown id fails) under inventory key `pId`; no picture hides the
  // image.
  void InitWeapon(int weaponId, int pId);
  // Runs when the toggle turns on; dropped when the view is disabled.
  void SetListener(std::function<void()> listener);

  // The inventory key shown.
  int primaryId() const { return _primaryId; }

  quarnel::ui::Image* _backGround = nullptr;
  std::vector<quarnel::Color> _colors;
  quarnel::ui::Image* _image = nullptr;
  quarnel::ui::Label* _weaponName = nullptr;
  quarnel::ui::Toggle* toggle = nullptr;

 protected:
  void OnDisable() override;

 private:
  std::function<void()> _listenerAction;
  bool _toggleHooked = false;
  int _primaryId = 0;
};

// A list of weapons in list order (the equipped one first, then rarer, then lower level), one view each;
// the first view is the template copied when the list outgrows its views. Used by every window that
// shows owned weapons.
class GUIInventoryList final : public quarnel::Behaviour {
 public:
  using WeaponObj = SaveControllerRecords::WeaponObj;

  // One shown view per weapon in list order, the rest hidden; a toggle turning on reports the view's key to
  // onValueChanged. The list is copied.
  void Init(const std::vector<WeaponObj>& weapons, int equip);
  // Off: every toggle is switched off without notifying, and UpdateChoose lights none.
  void VisualChoose(bool choose);
  // Lights, without notifying, the view of that key (none when no view has it).
  void UpdateChoose(int key);

  // Views, shown or not; a pointer stays valid while its scene object lives.
  std::size_t Count() const { return prototypes.size(); }
  GUIInventoryObj* operator[](std::size_t index) const { return prototypes.at(index); }

  std::vector<GUIInventoryObj*> prototypes;
  quarnel::ui::ToggleGroup* toggleGroup = nullptr;
  // Scene setting: whether the list shows which weapon is chosen.
  bool _visualChoose = true;
  std::function<void(int key)> onValueChanged;

 private:
  // A view not used yet by this Init, else a new copy of the template.
  GUIInventoryObj* NextFree();

  std::deque<GUIInventoryObj*> _opened;
  int _equip = 0;
};
