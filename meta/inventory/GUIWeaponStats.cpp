/*
 * Writes one weapon's values into labels and stat fields, and marks how each stat compares with
 * the equipped weapon. InitWeapon fills in the values, while the markers and the equip button are
 * set by separate calls. A click on the button goes to the equiped callback. Any widget pointer
 * may be null, and that part of the panel is then skipped.
 */
#include "meta/inventory/GUIWeaponStats.h"

#include <algorithm>

#include "meta/inventory/Sprites.h"
#include "meta/menu/GUIStatField.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
std::string Localised(const std::string& key) {
  return quarnel::locale::Localization::Shared().Text(key);
}

// "{0}%" of a fraction, truncated: 0.159 shows 15%.
std::string Percent(float fraction) {
  return quarnel::locale::Format("{0}%", {static_cast<int>(fraction * 100.0f)});
}

void SetMarker(GUIStatField* field, int sign) {
  if (field) field->SetType(sign);
}
}  // namespace

void GUIWeaponStats::Awake() {
  if (_btnEquip)
    _btnEquip->onClick().Add([this] {
      // The callback is read at the click, so it can be assigned after Awake, and a click without
      // one does nothing.
      if (equiped) equiped();
    });
}

void GUIWeaponStats::InitWeapon(const std::string& name, int dmg, float fireRate, float chanceCrit,
                                float dmgCrit, int rarity, int lvl, const std::string& img,
                                const std::string& description) {
  // Rarities below 0 take the first colour and those past the list turn white: with four colours,
  // -1 uses entry 0 and 4 is white.
  const auto index = static_cast<std::size_t>(std::max(rarity, 0));
  const quarnel::Color color = index < _rarities.size() ? _rarities[index] : quarnel::Color::white();
  if (_weaponName) {
    _weaponName->SetText(Localised(name));
    _weaponName->SetColor(color);
  }
  if (_weaponDamage) _weaponDamage->Text(quarnel::locale::FormatInt(dmg));
  if (_weaponFireRate) _weaponFireRate->Text(quarnel::locale::FormatFloat(fireRate));
  if (_weaponCritChance) _weaponCritChance->Text(Percent(chanceCrit));
  if (_weaponCritDamage) _weaponCritDamage->Text(Percent(dmgCrit));
  // Levels are stored from 0 and shown from 1, so a stored 0 reads as level 1.
  if (_weaponLvl) _weaponLvl->SetText(quarnel::locale::Format("{0} {1}", {Localised("Level"), lvl + 1}));
  if (_previewImage) _previewImage->SetSprite(LoadSprite(object().engine(), img));
  if (_descriptionField) _descriptionField->SetActive(!description.empty());
  if (!description.empty() && _weaponDescription) _weaponDescription->SetText(Localised(description));
  if (_highlight) _highlight->SetColor(color);
}

// InitWeapon does not reset the markers, so all four have to be set again for each weapon shown.
void GUIWeaponStats::SetDamageType(int sign) {
  SetMarker(_weaponDamage, sign);
}
void GUIWeaponStats::SetSpeedType(int sign) {
  SetMarker(_weaponFireRate, sign);
}
void GUIWeaponStats::SetCritChanceType(int sign) {
  SetMarker(_weaponCritChance, sign);
}
void GUIWeaponStats::SetCritDamageType(int sign) {
  SetMarker(_weaponCritDamage, sign);
}

// False without a button; otherwise it reads back the flag that Equip(bool) sets.
bool GUIWeaponStats::Equip() const {
  return _btnEquip && _btnEquip->object().activeSelf();
}

void GUIWeaponStats::Equip(bool shown) {
  if (_btnEquip) _btnEquip->object().SetActive(shown);
}
