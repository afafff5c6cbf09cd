#pragma once

// The stats common to ranged and melee weapons, so boosters and buffs can change either kind.
class IWeapon {
 public:
  virtual float Damage() const = 0;
  virtual void Damage(float value) = 0;
  virtual float SpeedAttack() const = 0;
  virtual void SpeedAttack(float value) = 0;
  virtual float CritChance() const = 0;
  virtual void CritChance(float value) = 0;
  virtual float CritDamage() const = 0;
  virtual void CritDamage(float value) = 0;

 protected:
  ~IWeapon() = default;
};

// The stored stats behind IWeapon, shared by the two weapon records.
class WeaponStats : public IWeapon {
 public:
  float Damage() const override { return damage_; }
  void Damage(float value) override { damage_ = value; }
  float SpeedAttack() const override { return speedAttack_; }
  void SpeedAttack(float value) override { speedAttack_ = value; }
  float CritChance() const override { return critChance_; }
  void CritChance(float value) override { critChance_ = value; }
  float CritDamage() const override { return critDamage_; }
  void CritDamage(float value) override { critDamage_ = value; }

 private:
  float damage_ = 0;
  float speedAttack_ = 0;
  float critChance_ = 0;
  float critDamage_ = 0;
};
