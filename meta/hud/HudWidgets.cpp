/*
 * Turns changes of health and skill charge into slider positions, and HUD clicks into flags or
 * states on the contexts. Values arrive through listener calls and leave as fractions; the buttons
 * do no work themselves but set something for other systems to act on.
 */
#include "meta/hud/HudWidgets.h"

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameArenaComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

void GUIHealthBar::OnHealth(GameEntity*, float value, float maxValue) {
  // A zero maximum is a character that has not been set up: show it empty rather than NaN.
  if (healthSlider) healthSlider->SetValue(maxValue > 0 ? value / maxValue : 0);
}

void GUIBossBar::OnAIActivated(GameEntity*) {
  object().SetActive(true);
}

std::vector<GUIBaseEntity::AnyEntity> GUISkillValue::InitEntity() {
  GameEntity* listener = contexts().game->CreateEntity();
  listener->AddAnySkillCooldownListener(this);
  return {AnyEntity(listener)};
}

// A cooldown of 3 out of 12 sets the slider to 0.25. A skill that needs no cooldown shows full
// instead of dividing by zero.
void GUISkillValue::OnAnySkillCooldown(GameEntity*, float needCooldown, float currentCooldown) {
  if (skill) skill->SetValue(needCooldown > 0 ? currentCooldown / needCooldown : 1);
}

void GUIHudButton::Awake() {
  if (btn) btn->onClick().Add([this] { OnClick(); });
}

void GUIButtonUltimate::OnClick() {
  contexts().input->isUltimateInput(true);
}

void GUIFinishStageButton::OnClick() {
  contexts().game->isFinishGame(true);
}

// States other than Game are left alone, so a late click cannot overwrite Revive or Finishing.
void GUIGameStateChanger::OnClick() {
  GameContext& game = *contexts().game;
  if (game.hasGameState() && game.gameState()->state == GameStateComponent::EState::Game)
    game.ReplaceGameState(static_cast<GameStateComponent::EState>(state));
}

Contexts& GUIHudButton::contexts() const {
  return ContextsOf(object().engine());
}
