/*
 * Shows weapons in a list of views, using the existing views before it copies the first one. Init
 * queues all views in _opened, NextFree takes them from the front, and those left in the queue are
 * hidden. A toggle turning on runs its view's listener, which hands the weapon's key to
 * onValueChanged. Disabling a view drops its listener, so Init sets a new one each time.
 */
#include "meta/inventory/GUIInventoryList.h"

#include <algorithm>

#include "combat/config/SCRWeapons.h"
#include "meta/inventory/InventoryOrder.h"
#include "meta/inventory/Sprites.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

void GUIInventoryObj::InitWeapon(int weaponId, int pId) {
  const SCRWeapon* weapon = SCRWeapons::Instance().Weapon(weaponId, -1);
  const auto rarity = static_cast<std::size_t>(weapon->rarity);
  // A negative rarity turns into a huge index in the cast, fails this check and leaves the colour
  // as it was.
  if (_backGround && rarity < _colors.size()) _backGround->SetColor(_colors[rarity]);
  if (_image) {
    const auto* sprite = LoadSprite(object().engine(), weapon->spriteImg);
    _image->SetSprite(sprite);
    _image->object().SetActive(sprite != nullptr);
  }
  _primaryId = pId;
  if (_weaponName) _weaponName->SetText(quarnel::locale::Localization::Shared().Text(weapon->gunName));
}

void GUIInventoryObj::SetListener(std::function<void()> listener) {
  _listenerAction = std::move(listener);
  // The toggle gets one handler, which reads _listenerAction when it fires; later calls swap the
  // listener instead of stacking handlers on a reused view.
  if (_toggleHooked || !toggle) return;
  _toggleHooked = true;
  toggle->onValueChanged().Add([this](bool on) {
    if (on && _listenerAction) _listenerAction();
  });
}

void GUIInventoryObj::OnDisable() {
  _listenerAction = nullptr;
}

void GUIInventoryList::Init(const std::vector<WeaponObj>& weapons, int equip) {
  _equip = equip;
  _opened.assign(prototypes.begin(), prototypes.end());
  std::vector<WeaponObj> ordered = weapons;
  SortForList(ordered, equip);
  for (const WeaponObj& weapon : ordered) {
    GUIInventoryObj* view = NextFree();
    view->object().SetActive(true);
    view->InitWeapon(weapon.id, weapon.primaryId);
    view->SetListener([this, key = weapon.primaryId] {
      if (onValueChanged) onValueChanged(key);
    });
  }
  for (GUIInventoryObj* view : _opened)
    if (view) view->object().SetActive(false);
  _opened.clear();
  // With choosing off, this clears toggles that reused views may still have on.
  VisualChoose(_visualChoose);
}

GUIInventoryObj* GUIInventoryList::NextFree() {
  while (!_opened.empty()) {
    GUIInventoryObj* view = _opened.front();
    _opened.pop_front();
    if (view) return view;
  }
  // The copy joins prototypes, so the next Init finds it: 3 views and 5 weapons make two copies,
  // and later lists start from 5 views.
  GUIInventoryObj* first = prototypes.empty() ? nullptr : prototypes.front();
  if (!first) throw quarnel::Error("a weapon list has no template view");
  quarnel::SceneObject& copy = quarnel::Objects::Instantiate(first->object(), first->transform().parent());
  auto* view = copy.GetComponent<GUIInventoryObj>();
  prototypes.push_back(view);
  return view;
}

void GUIInventoryList::VisualChoose(bool choose) {
  if (!choose && toggleGroup)
    for (quarnel::ui::Toggle* toggle : toggleGroup->toggles()) toggle->SetIsOnWithoutNotify(false);
  _visualChoose = choose;
}

void GUIInventoryList::UpdateChoose(int key) {
  if (!_visualChoose) return;
  // Hidden views are passed over because they keep the key of the weapon they last showed.
  for (GUIInventoryObj* view : prototypes)
    if (view && view->object().activeSelf() && view->primaryId() == key && view->toggle) {
      view->toggle->SetIsOnWithoutNotify(true);
      return;
    }
}
