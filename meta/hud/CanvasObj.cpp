/*
 * Switches and fills HUD widgets in answer to run events: InitEntity registers the canvas as a
 * listener on a game entity and a totalGame entity, and the callbacks update the widgets. Newly
 * found weapons go through a queue, because the loot pop-up shows one at a time; _weapons
 * remembers those already known, so that only additions are announced.
 */
#include "meta/hud/CanvasObj.h"

#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "meta/hud/BoosterWindow.h"
#include "meta/hud/HUDPopup.h"
#include "meta/hud/HudWidgets.h"
#include "platform/engine/SceneObject.h"

std::vector<GUIBaseEntity::AnyEntity> CanvasObj::InitEntity() {
  Contexts& c = contexts();
  GameEntity* game = c.game->CreateEntity();
  game->AddAnyGameStateListener(this);
  game->AddAnyBossKilledListener(this);
  game->AddAnySkillCooldownListener(this);
  TotalGameEntity* total = c.totalGame->CreateEntity();
  total->AddAnyAllRewardsListener(this);
  // Weapons found in earlier stages of the run were announced there.
  if (c.totalGame->hasAllRewards() && c.totalGame->allRewards()->weapons)
    _weapons = *c.totalGame->allRewards()->weapons;
  return {AnyEntity(game), AnyEntity(total)};
}

void CanvasObj::OnAnyGameState(GameEntity*, GameStateComponent::EState state) {
  if (boosterChooseWindow)
    boosterChooseWindow->object().SetActive(state == GameStateComponent::EState::Booster);
}

void CanvasObj::OnAnyBossKilled(GameEntity*) {
  if (finishStage) finishStage->SetActive(true);
}

void CanvasObj::OnAnySkillCooldown(GameEntity*, float needCooldown, float currentCooldown) {
  // Equality counts as ready: need 10 and current 10 shows the button, 9.9 hides it.
  if (ulti) ulti->object().SetActive(needCooldown <= currentCooldown);
}

void CanvasObj::OnAnyAllRewards(
    TotalGameEntity*, int collected, int,
    const std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>>& weapons) {
  if (moneyField) moneyField->Init(collected);
  if (!weapons || weapons->size() <= _weapons.size()) return;
  // New run weapons are appended at the end of the run's list.
  for (std::size_t i = _weapons.size(); i < weapons->size(); ++i) {
    // With 2 weapons known and a list of 4, indices 2 and 3 are queued and remembered, so the next
    // update does not queue them again.
    _weapons.push_back((*weapons)[i]);
    _queue.push_back((*weapons)[i]);
  }
  SetWeaponsMove();
}

void CanvasObj::SetWeaponsMove() {
  // A running pop-up leaves the queue alone; its onComplete calls back here for the next weapon.
  if (_queue.empty() || !lootEarn || lootEarn->Moving()) return;
  const SaveControllerRecords::WeaponObj weapon = _queue.front();
  _queue.pop_front();
  lootEarn->Init(weapon.id);
  lootEarn->onComplete = [this] { SetWeaponsMove(); };
}
