#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/SystemTree.h"

class GUIPriceField;
namespace quarnel::ui {
class Button;
class Label;
class Slider;
}  // namespace quarnel::ui

// The hero panel of the hero page: name, two bars and three descriptive texts.
class GUIPlayerStatistics final : public quarnel::Behaviour {
 public:
  quarnel::ui::Label* textName = nullptr;
  // The catalogue's health and damage ratings.
  quarnel::ui::Slider* health = nullptr;
  quarnel::ui::Slider* damage = nullptr;
  quarnel::ui::Label* damageType = nullptr;
  quarnel::ui::Label* weaponType = nullptr;
  quarnel::ui::Label* description = nullptr;
};

// The hero page: browse the heroes, choose an opened one, buy a locked one (which also chooses it).
class GUIChooseHero final : public GUICrossmenuWindow {
 public:
  GUIChooseHero() : GUICrossmenuWindow(true) {}

  // Fills the hero panel from catalogue row `hero`.
  void SetHero(int hero);
  // The choose button shows for an opened hero that is not the chosen one, the buy button for a locked one.
  void SetOpenedHero(bool opened, bool chosen);

  // nextBtn and prevBtn send "ChangeHero" +1 and -1; chooseBtn and buyBtn both send "ChooseHero".
  quarnel::ui::Button* nextBtn = nullptr;
  quarnel::ui::Button* prevBtn = nullptr;
  quarnel::ui::Button* chooseBtn = nullptr;
  quarnel::ui::Button* buyBtn = nullptr;
  GUIPriceField* priceText = nullptr;
  GUIPlayerStatistics* statistics = nullptr;

 protected:
  void Initialize() override;
};

// Shows the chosen hero whenever the window's entity is made.
class HeroChooseInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit HeroChooseInitSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// "ChangeHero" ±1 browses with wrap (0 refreshes), "ChooseHero" chooses or buys the hero shown.
class HeroChooseEventSystem final : public UiEventSystem {
 public:
  explicit HeroChooseEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;

 private:
  void ChangeHero(UiEntity* entity, int delta);
  void ChooseHero(UiEntity* entity);
};

// A closing hero page puts the chosen hero back on the stand.
class HeroChooseCloseSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit HeroChooseCloseSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The hero page's systems.
class HeroChooseFeature final : public SystemTree {
 public:
  explicit HeroChooseFeature(Contexts& contexts);
};
