#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "meta/windows/GUIBaseEntity.h"
#include "platform/core/Routine.h"

namespace quarnel::ui {
class Label;
class Slider;
}  // namespace quarnel::ui

// A number shown counted: the first value at once, later values counted towards in steps of
// max(|target - shown| / 30, 1) every 0.02 s of real time. One count per field: a new value stops the
// running count and counts on from what is shown, so the field never ends on a stale value.
class GUICountedField : public GUIBaseEntity {
 public:
  // The value on screen now, and whether a count toward a newer one runs.
  int shown() const { return _currentMoney; }
  bool counting() const { return _count != 0; }

  quarnel::ui::Label* text = nullptr;

 protected:
  void ShowAtOnce(int value);
  void CountTo(int target);
  // A count cut short by the object going off is finished at once when it comes back.
  void OnEnable() override;

 private:
  quarnel::Routine Count(int target);
  void Show();

  int _currentMoney = 0;
  int _target = 0;
  quarnel::RoutineScheduler::Id _count = 0;
};

// The player's coins.
class GUIMoneyField final : public GUICountedField, public IAnyMoneyListener {
 public:
  void OnAnyMoney(GlobalEntity* entity, int Value) override;

 protected:
  std::vector<AnyEntity> InitEntity() override;
};

// The player's crystals.
class GUIPremField final : public GUICountedField, public IAnyPremiumListener {
 public:
  void OnAnyPremium(GlobalEntity* entity, int Value) override;

 protected:
  std::vector<AnyEntity> InitEntity() override;
};

// The level and the experience bar: exp / (130 * level + 1070).
class GUILevelField final : public GUIBaseEntity, public IAnyLevelListener {
 public:
  void OnAnyLevel(GlobalEntity* entity, int value, int exp) override;

  quarnel::ui::Label* text = nullptr;
  quarnel::ui::Slider* slider = nullptr;

 protected:
  std::vector<AnyEntity> InitEntity() override;
};

// The selected stage, counted from 1.
class GUIStageField final : public GUIBaseEntity, public IGlobalAnyDifficultListener {
 public:
  void OnAnyDifficult(GlobalEntity* entity, int difficulty) override;

  quarnel::ui::Label* txt = nullptr;

 protected:
  std::vector<AnyEntity> InitEntity() override;
};

// The level bonuses as percentages ("+7%", and "-{0}%" for the skill cooldown).
class GUIStatsController final : public GUIBaseEntity, public IAnyLevelStatsListener {
 public:
  void OnAnyLevelStats(GlobalEntity* entity, double bonusDmg, double bonusCritDmg, double bonusLootEarn,
                       double bonusHealth, double bonusSkill, double bonusSpeed, int upgrageLvl,
                       int setUpgrades) override;

  quarnel::ui::Label* critDamageTxt = nullptr;
  quarnel::ui::Label* damageTxt = nullptr;
  quarnel::ui::Label* lootEarnChance = nullptr;
  quarnel::ui::Label* healthBonusTxt = nullptr;
  quarnel::ui::Label* fireRateBonusTxt = nullptr;
  quarnel::ui::Label* skillCooldownTxt = nullptr;

 protected:
  std::vector<AnyEntity> InitEntity() override;
  void OnEnable() override;

 private:
  void ShowCurrent();
};
