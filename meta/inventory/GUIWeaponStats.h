#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class GUIStatField;
namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Button;
class Image;
class Label;
}  // namespace quarnel::ui

// The stats of one weapon: name, damage, fire rate, crit chance and damage, level, picture and
// description, with a marker per stat against the equipped weapon and the equip button.
class GUIWeaponStats final : public quarnel::Behaviour {
 public:
  // `name` and `description` are localisation keys; `img` a picture path. An empty description hides
  // its field.
  void InitWeapon(const std::string& name, int dmg, float fireRate, float chanceCrit, float dmgCrit,
                  int rarity, int lvl, const std::string& img, const std::string& description);

  // Markers: -1 lower than the equipped weapon's, 0 equal, 1 higher.
  void SetDamageType(int sign);
  void SetSpeedType(int sign);
  void SetCritChanceType(int sign);
  void SetCritDamageType(int sign);

  // The equip button is shown.
  bool Equip() const;
  void Equip(bool shown);

  quarnel::ui::Button* _btnEquip = nullptr;
  quarnel::ui::Image* _highlight = nullptr;
  quarnel::ui::Image* _previewImage = nullptr;
  std::vector<quarnel::Color> _rarities;  // by rarity
  GUIStatField* _weaponDamage = nullptr;
  GUIStatField* _weaponFireRate = nullptr;
  GUIStatField* _weaponCritChance = nullptr;
  GUIStatField* _weaponCritDamage = nullptr;
  quarnel::ui::Label* _weaponLvl = nullptr;
  quarnel::ui::Label* _weaponName = nullptr;
  quarnel::ui::Label* _weaponDescription = nullptr;
  quarnel::SceneObject* _descriptionField = nullptr;
  // Runs on a click of the equip button.
  std::function<void()> equiped;

 protected:
  void Awake() override;
};

// The sign of a stat difference, as the markers take it.
template <class T>
int StatSign(T difference) {
  return (difference > T{}) - (difference < T{});
}
