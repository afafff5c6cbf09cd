#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "meta/windows/GUIBaseEntity.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
class Slider;
}  // namespace quarnel::ui

// The player's health: value / maxValue.
class GUIHealthBar : public quarnel::Behaviour, public IGameHealthListener {
 public:
  quarnel::ui::Slider* healthSlider = nullptr;

  void OnHealth(GameEntity* entity, float value, float maxValue) override;
};

// The boss's health; the bar shows itself when the boss wakes.
class GUIBossBar final : public GUIHealthBar, public IAIActivatedListener {
 public:
  void OnAIActivated(GameEntity* entity) override;
};

// The hero skill's charge: currentCooldown / needCooldown.
class GUISkillValue final : public GUIBaseEntity, public IAnySkillCooldownListener {
 public:
  quarnel::ui::Slider* skill = nullptr;

  void OnAnySkillCooldown(GameEntity* entity, float needCooldown, float currentCooldown) override;

 protected:
  std::vector<AnyEntity> InitEntity() override;
};

// A HUD button that connects its click handler when it wakes.
class GUIHudButton : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;

 protected:
  void Awake() override;
  virtual void OnClick() = 0;
  // The contexts of this object's engine.
  Contexts& contexts() const;
};

// Starts the hero skill.
class GUIButtonUltimate final : public GUIHudButton {
 protected:
  void OnClick() override;
};

// Ends the run once the boss is dead.
class GUIFinishStageButton final : public GUIHudButton {
 protected:
  void OnClick() override;
};

// Switches the game state to `state`, only from Game; the HUD's pause button has state Pause.
class GUIGameStateChanger final : public GUIHudButton {
 public:
  int state = 1;

 protected:
  void OnClick() override;
};
