/*
 * Offers boosters when the game state becomes Booster and adds the one the player confirms.
 * BoosterWindowInitSystem sets up the window's entity and requests a feature holding
 * BoosterWindowOpenSystem, which copies the offer into the entity and fills the slots. Toggles and
 * the confirm button raise events that BoosterWindowBtnEventSystem handles; a confirmed booster
 * leaves as a BoosterAdd entity in the totalGame context. The BoosterWindow component is the
 * shared state: its chosen slot is what the toggles show, and the confirmation looks that slot up
 * in its ids.
 */
#include "meta/hud/BoosterWindow.h"

#include "combat/boosters/SCRBoosterConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/HudSystems.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/EntityTemplate.h"

namespace {
const SCRBoosterConfig::BoosterObj& Booster(int id) {
  const auto& all = SCRBoosterConfig::Instance().allBoosters;
  if (id < 0 || static_cast<std::size_t>(id) >= all.size())
    throw quarnel::Error("booster id " + std::to_string(id) + " is outside the booster catalogue");
  return all[static_cast<std::size_t>(id)];
}

bool OfferStands(Contexts& contexts) {
  return contexts.game->hasGameState() &&
         contexts.game->gameState()->state == GameStateComponent::EState::Booster;
}
}  // namespace

void GUIBoosterWindow::Initialize() {
  if (chooseBtn) chooseBtn->onClick().Add([this] { SetButtonEvent("Choose", 0); });
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i])
      toggles[i]->onValueChanged().Add([this, i](bool on) {
        // Only the toggle turning on reports; the one turning off would otherwise select the slot
        // the player just left.
        if (on) SetButtonEvent("Toggle", static_cast<int>(i));
      });
}

void GUIBoosterWindow::OnBoosterWindow(UiEntity*, GUIBoosterWindow*, const std::shared_ptr<std::vector<int>>&,
                                       int chosen) {
  // Set without notifying, because a Toggle event replaces the component, which leads back here; a
  // notifying set would raise the event again. A chosen value that matches no slot turns all
  // toggles off.
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == chosen);
}

void GUIBoosterWindow::UpdateInfos(const std::vector<int>& ids) {
  if (ids.size() > icons.size())
    throw quarnel::Error("the booster window has fewer icons than offered boosters");
  auto& render = quarnel::render::RenderWorld::Of(object().engine());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string& img = Booster(ids[i]).img;
    if (icons[i]) icons[i]->SetSprite(img.empty() ? nullptr : render.loadTexture(img).get());
  }
}

void GUIBoosterWindow::UpdateTexts(const std::vector<std::string>& slotTexts) {
  if (slotTexts.size() > texts.size())
    throw quarnel::Error("the booster window has fewer texts than offered boosters");
  for (std::size_t i = 0; i < slotTexts.size(); ++i)
    if (texts[i]) texts[i]->SetText(slotTexts[i]);
}

std::string BoosterDescription(std::string text, const quarnel::Json& effectFields) {
  if (!effectFields.is_object()) return text;
  for (const auto& [field, value] : effectFields.items()) {
    const std::string placeholder = "{" + field + "}";
    // A field whose placeholder is absent is skipped before its value is checked, so a non-numeric
    // field raises an error only if the text names it. For example "{power}%" with power 0.25
    // becomes "25%".
    if (text.find(placeholder) == std::string::npos) continue;
    std::optional<double> number;
    if (value.is_number())
      number = value.get<double>();
    else if (value.is_string())
      number = quarnel::locale::ParseNumber(value.get<std::string>());
    if (!number) throw quarnel::Error("booster field \"" + field + "\" is not a number: " + value.dump());
    const std::string shown = quarnel::locale::FormatDouble(*number * 100);
    // The search resumes after the inserted number, so the replacement is not scanned again.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + shown.size()))
      text.replace(at, placeholder.size(), shown);
  }
  return text;
}

BoosterWindowOpenSystem::BoosterWindowOpenSystem(Contexts& contexts, EntitySaveLoader* blueprints)
    : ReactiveSystem(*contexts.game, GameMatcher::GameState().Added()),
      _contexts(contexts),
      _blueprints(blueprints),
      _windows(contexts.ui->GetGroup(UiMatcher::BoosterWindow())) {}

bool BoosterWindowOpenSystem::Filter(GameEntity* entity) {
  // The count check guards Execute, which takes the first window of the group without looking.
  return entity->hasGameState() && entity->gameState()->state == GameStateComponent::EState::Booster &&
         _windows.count() > 0;
}

std::string BoosterWindowOpenSystem::SlotText(int boosterId) const {
  const SCRBoosterConfig::BoosterObj& booster = Booster(boosterId);
  const std::string text = quarnel::locale::Localization::Shared().Text(booster.description);
  const EntityTemplate* blueprint =
      _blueprints ? _blueprints->GetTemplate(booster.boosterAddTemplate) : nullptr;
  // Without a loader or a template the localised text is shown with its placeholders as they are.
  if (!blueprint) return text;
  // The first component other than BoosterComponent supplies the values and ends the loop; a later
  // one is not read. If that component is no object, or the template has none besides
  // BoosterComponent, the slot text is empty.
  for (const auto& [name, fields] : blueprint->Components.items())
    if (name != "BoosterComponent")
      return fields.is_object() ? BoosterDescription(text, fields) : std::string();
  return {};
}

void BoosterWindowOpenSystem::Execute(const std::vector<GameEntity*>&) {
  UiEntity* entity = _windows.GetEntities(_buffer).front();
  BoosterWindowComponent& window = *entity->mutableBoosterWindow();
  const auto offered =
      _contexts.game->hasBoosterChoose() ? _contexts.game->boosterChoose()->boosters : nullptr;
  // The entity gets its own copy of the offer, so a later change to the offered list does not
  // alter the slots; a missing offer becomes an empty list, from which Choose takes nothing.
  auto ids = std::make_shared<std::vector<int>>(offered ? *offered : std::vector<int>{});
  // Slot 0 is selected at first, so confirming without touching a toggle takes the first booster.
  entity->ReplaceBoosterWindow(window.boosterChooseWindow, ids, 0);
  GUIBoosterWindow* gui = entity->boosterWindow()->boosterChooseWindow;
  gui->Open();
  std::vector<std::string> slotTexts;
  for (int id : *ids) slotTexts.push_back(SlotText(id));
  gui->UpdateInfos(*ids);
  gui->UpdateTexts(slotTexts);
}

// The opener looks its window up in the BoosterWindow group, so it can be handed over even without
// a canvas: with no window its filter lets nothing through.
void BoosterWindowInitSystem::Initialize() {
  GameEntity* request = _contexts.game->CreateEntity();
  auto feature = std::make_shared<SystemTree>("Booster");
  feature->Add(std::make_shared<BoosterWindowOpenSystem>(_contexts, _blueprints));
  if (_contexts.ui->hasCanvas())
    if (GUIBoosterWindow* window = _contexts.ui->canvas()->obj->boosterChooseWindow) {
      window->FullInit();
      window->mainEntity()->AddBoosterWindow(window, std::make_shared<std::vector<int>>(3, 0), 0);
      window->mainEntity()->AddBoosterWindowListener(window);
    }
  request->AddAddCustomFeature(feature);
}

BoosterWindowBtnEventSystem::BoosterWindowBtnEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::BoosterWindow()) {}

void BoosterWindowBtnEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  // A press that arrives after the choice (the window still hiding) must not add a second booster.
  if (!OfferStands(contexts)) return;
  BoosterWindowComponent& window = *entity->mutableBoosterWindow();
  if (buttonEvent == "Choose") {
    const std::vector<int>& ids = *window.boosterIds;
    // An empty offer or a selection past its end leaves the window open and the state unchanged.
    if (window.chosen < 0 || static_cast<std::size_t>(window.chosen) >= ids.size()) return;
    entity->isClose(true);
    // Leaving the Booster state makes OfferStands false, so a second press on the same offer stops
    // at the top.
    contexts.game->ReplaceGameState(GameStateComponent::EState::Game);
    contexts.totalGame->CreateEntity()->AddBoosterAdd(ids[static_cast<std::size_t>(window.chosen)]);
  } else if (buttonEvent == "Toggle") {
    entity->ReplaceBoosterWindow(window.boosterChooseWindow, window.boosterIds, value);
  }
}

BoosterWindowFeature::BoosterWindowFeature(Contexts& contexts, EntitySaveLoader* blueprints)
    : SystemTree("BoosterWindowFeature") {
  Add(std::make_shared<BoosterWindowInitSystem>(contexts, blueprints));
  Add(std::make_shared<BoosterWindowBtnEventSystem>(contexts));
}
