#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/values/SaveControllerRecords.h"
#include "meta/windows/GUIBaseEntity.h"

class GUIBoosterWindow;
class GUIBossBar;
class GUIButtonUltimate;
class GUICrossmenuWindow;
class GUIDamageValue;
class GUIHealthBar;
class GUIShowTextField;
class GUIWindowBase;
class HUDLootEarn;
class HUDMoneyField;
namespace quarnel {
class SceneObject;
}

// The HUD canvas: the widgets the HUD systems fill, and the listeners of the run that drive them.
class CanvasObj final : public GUIBaseEntity,
                        public IAnyGameStateListener,
                        public IAnyBossKilledListener,
                        public IAnySkillCooldownListener,
                        public IAnyAllRewardsListener {
 public:
  GUIBossBar* bossHealth = nullptr;
  GUIHealthBar* healthBar = nullptr;
  // Pools of floating numbers; the first of each is the template copied when all are on screen.
  std::vector<GUIDamageValue*> damageNumbers;
  std::vector<GUIDamageValue*> critDamageValue;
  // Copies of each pool's first made when the HUD starts, for the busiest fight.
  int readyDamageNumbers = 0;
  int readyCritDamageValues = 0;
  quarnel::SceneObject* finishStage = nullptr;
  GUIWindowBase* finishWindow = nullptr;
  GUIBoosterWindow* boosterChooseWindow = nullptr;
  GUICrossmenuWindow* pauseGo = nullptr;
  GUIWindowBase* revive = nullptr;
  HUDLootEarn* lootEarn = nullptr;
  HUDMoneyField* moneyField = nullptr;
  GUIButtonUltimate* ulti = nullptr;
  GUIShowTextField* levelField = nullptr;

  void OnAnyGameState(GameEntity* entity, GameStateComponent::EState state) override;
  void OnAnyBossKilled(GameEntity* entity) override;
  void OnAnySkillCooldown(GameEntity* entity, float needCooldown, float currentCooldown) override;
  void OnAnyAllRewards(
      TotalGameEntity* entity, int collected, int crystals,
      const std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>>& weapons) override;

 protected:
  std::vector<AnyEntity> InitEntity() override;

 private:
  // Announces the next queued weapon unless a pop-up is out.
  void SetWeaponsMove();

  std::vector<SaveControllerRecords::WeaponObj> _weapons;
  std::deque<SaveControllerRecords::WeaponObj> _queue;
};
