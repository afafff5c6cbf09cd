/*
 * Feeds menu labels and the experience bar from the Global context. An InitEntity here creates a
 * Global entity, registers the widget on it as a listener and shows the current value if there is
 * one; later changes arrive through the listener callbacks. Coins and crystals go through
 * GUICountedField, which keeps the shown number and its target apart and lets a routine close the
 * gap, while the other fields are written straight away.
 */
#include "meta/menu/DisplayFields.h"

#include <cstdlib>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

void GUICountedField::ShowAtOnce(int value) {
  _currentMoney = _target = value;
  Show();
}

void GUICountedField::Show() {
  if (text) text->SetText(quarnel::locale::FormatInt(_currentMoney));
}

// Shown and target differ here when a count was cut off before its end; the gap is closed in one
// jump, not by a restarted count.
void GUICountedField::OnEnable() {
  if (_currentMoney != _target) ShowAtOnce(_target);
}

void GUICountedField::CountTo(int target) {
  if (_count) StopRoutine(_count);
  _count = 0;
  _target = target;
  // An inactive field takes the value directly and starts no routine, so OnEnable finds nothing
  // left to do.
  if (!isActiveAndEnabled()) {
    ShowAtOnce(target);
    return;
  }
  _count = StartRoutine(Count(target));
}

quarnel::Routine GUICountedField::Count(int target) {
  // Taken once from the starting distance, so the pace stays even. From 0 to 100 the step is 100 /
  // 30 = 3: 33 updates reach 99 and the 34th is clamped to 100. From 100 to 90 the division gives
  // 0, and the floor of 1 keeps the loop moving.
  const int step = std::max(std::abs(target - _currentMoney) / 30, 1);
  while (_currentMoney != target) {
    co_await quarnel::WaitRealSeconds{0.02f};
    // min and max stop the last step at the target; an overshoot could make the value swing around
    // it without ending the loop.
    if (_currentMoney < target)
      _currentMoney = std::min(_currentMoney + step, target);
    else
      _currentMoney = std::max(_currentMoney - step, target);
    Show();
  }
  _count = 0;
}

std::vector<GUIBaseEntity::AnyEntity> GUIMoneyField::InitEntity() {
  GlobalContext& global = *contexts().global;
  GlobalEntity* listener = global.CreateEntity();
  listener->AddAnyMoneyListener(this);
  if (global.hasMoney()) ShowAtOnce(global.money()->Value());
  return {listener};
}

void GUIMoneyField::OnAnyMoney(GlobalEntity* /*entity*/, int Value) {
  CountTo(Value);
}

std::vector<GUIBaseEntity::AnyEntity> GUIPremField::InitEntity() {
  GlobalContext& global = *contexts().global;
  GlobalEntity* listener = global.CreateEntity();
  listener->AddAnyPremiumListener(this);
  if (global.hasPremium()) ShowAtOnce(global.premium()->Value());
  return {listener};
}

void GUIPremField::OnAnyPremium(GlobalEntity* /*entity*/, int Value) {
  CountTo(Value);
}

std::vector<GUIBaseEntity::AnyEntity> GUILevelField::InitEntity() {
  GlobalContext& global = *contexts().global;
  GlobalEntity* listener = global.CreateEntity();
  listener->AddAnyLevelListener(this);
  if (global.hasLevel()) OnAnyLevel(nullptr, global.level()->value, global.level()->exp);
  return {listener};
}

void GUILevelField::OnAnyLevel(GlobalEntity* /*entity*/, int value, int exp) {
  if (text) text->SetText(quarnel::locale::FormatInt(value));
  // The casts keep the fraction that an integer division would drop: level 1 with 600 exp gives
  // 600 / 1200 = 0.5.
  if (slider) slider->SetValue(static_cast<float>(exp) / static_cast<float>(130 * value + 1070));
}

std::vector<GUIBaseEntity::AnyEntity> GUIStageField::InitEntity() {
  GlobalContext& global = *contexts().global;
  GlobalEntity* listener = global.CreateEntity();
  listener->AddGlobalAnyDifficultListener(this);
  if (global.hasDifficult()) OnAnyDifficult(nullptr, global.difficult()->difficulty);
  return {listener};
}

void GUIStageField::OnAnyDifficult(GlobalEntity* /*entity*/, int difficulty) {
  if (txt) txt->SetText(quarnel::locale::FormatInt(difficulty + 1));
}

std::vector<GUIBaseEntity::AnyEntity> GUIStatsController::InitEntity() {
  GlobalEntity* listener = contexts().global->CreateEntity();
  listener->AddAnyLevelStatsListener(this);
  ShowCurrent();
  return {listener};
}

void GUIStatsController::OnEnable() {
  ShowCurrent();
}

// Goes through the listener callback, so a refresh and a change format the labels the same way;
// without level stats the labels keep their text.
void GUIStatsController::ShowCurrent() {
  GlobalContext& global = *contexts().global;
  if (!global.hasLevelStats()) return;
  const LevelStatsComponent& s = *global.levelStats();
  OnAnyLevelStats(nullptr, s.bonusDmg, s.bonusCritDmg, s.bonusLootEarn, s.bonusHealth, s.bonusSkill,
                  s.bonusSpeed, s.upgrageLvl, s.setUpgrades);
}

namespace {
// Fractions come in and percentages go out: 0.25 is formatted as 25 and put in place of {0}.
void Percent(quarnel::ui::Label* label, const char* pattern, double fraction) {
  if (label)
    label->SetText(quarnel::locale::Format(pattern, {quarnel::locale::FormatDouble(fraction * 100)}));
}
}  // namespace

void GUIStatsController::OnAnyLevelStats(GlobalEntity* /*entity*/, double bonusDmg, double bonusCritDmg,
                                         double bonusLootEarn, double bonusHealth, double bonusSkill,
                                         double bonusSpeed, int /*upgrageLvl*/, int /*setUpgrades*/) {
  Percent(critDamageTxt, "+{0}%", bonusCritDmg);
  Percent(damageTxt, "+{0}%", bonusDmg);
  Percent(lootEarnChance, "+{0}%", bonusLootEarn);
  Percent(healthBonusTxt, "+{0}%", bonusHealth);
  Percent(fireRateBonusTxt, "+{0}%", bonusSpeed);
  Percent(skillCooldownTxt, "-{0}%", bonusSkill);
}
