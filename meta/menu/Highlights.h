#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/windows/GUIHighlight.h"
#include "platform/ecs/Entity.h"

// The badges on the page buttons. Each listens through one Global entity it destroys with its object.
class MenuHighlight : public GUIHighlight {
 protected:
  // The badge's own Global entity, made on first use (again if it was destroyed); listeners go on it.
  GlobalEntity* ListenerEntity();
  void OnDestroy() override;

 private:
  quarnel::ecs::EntityHandle<GlobalEntity> _global;
};

// Lit while free chests are left in the shop.
class ShopHighlight final : public MenuHighlight, public IAnyShopListener {
 public:
  void OnAnyShop(GlobalEntity* entity, const std::string& timePrev, int purchasedFree,
                 const ShopComponent::WeaponShop& bestOffer,
                 const std::shared_ptr<std::vector<ShopComponent::WeaponShop>>& weapons,
                 const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>& shop,
                 const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>& lootBox,
                 const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>& premiums) override;

 protected:
  void AddListeners() override;
  bool CheckActive() override;
};

// Lit while level points are left to spend.
class LvlUpHighlight final : public MenuHighlight, public IAnyLevelListener, public IAnyLevelStatsListener {
 public:
  void OnAnyLevel(GlobalEntity* entity, int value, int exp) override;
  void OnAnyLevelStats(GlobalEntity* entity, double bonusDmg, double bonusCritDmg, double bonusLootEarn,
                       double bonusHealth, double bonusSkill, double bonusSpeed, int upgrageLvl,
                       int setUpgrades) override;

 protected:
  void AddListeners() override;
  bool CheckActive() override;
};

// Lit while a task is done but not claimed, or the claimed points reach a reward not taken yet.
class DailyHighlight final : public MenuHighlight, public IAnyDailyTaskListener {
 public:
  void OnAnyDailyTask(GlobalEntity* entity, const std::string& prevDate,
                      const std::shared_ptr<std::vector<DailyObj>>& dailies,
                      const std::shared_ptr<std::vector<bool>>& takenRew) override;

 protected:
  void AddListeners() override;
  bool CheckActive() override;
};
