/*
 * Offers the player a loaded cloud save and carries out the answer. A change of CloudProgress on
 * the Global context is remembered until the menu is up; then the dialog opens and its component
 * receives the level, coins and crystals of the offer, which the init system passes to the window.
 * The event system turns the "Decision" button into accepting or declining the copy.
 */
#include "meta/cloud/CloudSaveSystems.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/cloud/GUICloudSave.h"
#include "meta/economy/EconomyServices.h"

GUICloudSaveInitializeSystem::GUICloudSaveInitializeSystem(Contexts& contexts)
    : _contexts(contexts), _collector(contexts.global->CreateCollector(GlobalMatcher::CloudProgress())) {}

void GUICloudSaveInitializeSystem::Deactivate() {
  // The remembered request goes too, or the dialog could open later for a change from before the
  // stop.
  _collector->Deactivate();
  _pending = false;
}

void GUICloudSaveInitializeSystem::Clear() {
  _collector->ClearCollectedEntities();
  _pending = false;
}

void GUICloudSaveInitializeSystem::Execute() {
  // The change becomes a flag because the menu may come up many passes later.
  if (_collector->count() > 0) {
    _collector->ClearCollectedEntities();
    _pending = true;
  }
  // The menu's page machine is up only while the menu scene is loaded.
  if (!_pending || !_contexts.ui->hasCrossmenuState()) return;
  // Cleared before the checks below, so a request that finds no offer or no dialog is dropped
  // rather than tried again each pass.
  _pending = false;
  const std::optional<CloudOffer> offer = EconomyServices::cloud().LoadedCloudCopy();
  if (!offer) return;
  GUICloudSave* dialog = GUICloudSave::Instance();
  if (!dialog) return;
  dialog->Open();
  dialog->FullInit();
  // Written in place once the dialog is initialised; GUICloudSaveInitSystem, added next in the
  // feature, reads these fields.
  GUICloudSaveComponent& shown = *dialog->mainEntity()->mutableGUICloudSave();
  shown.level = offer->level;
  shown.money = offer->money;
  shown.prem = offer->prem;
}

GUICloudSaveInitSystem::GUICloudSaveInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUICloudSave()).Added()) {}

void GUICloudSaveInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    const GUICloudSaveComponent& shown = *entity->gUICloudSave();
    if (shown.window) shown.window->SetInfo(shown.money, shown.prem, shown.level);
  }
}

GUICloudSaveEventSystem::GUICloudSaveEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUICloudSave()) {}

void GUICloudSaveEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  if (buttonEvent != "Decision") return;
  // A value above 0 accepts; 0 and negative values decline.
  if (value > 0) {
    EconomyServices::cloud().AcceptCloudCopy(contexts);
    // Requested after the copy is accepted, so the menu loads again with the accepted data already
    // taken over.
    contexts.global->ReplaceLoadedScene("MainMenu", LoadedSceneComponent::ETypeScene::Loading);
  } else {
    entity->isClose(true);
    EconomyServices::cloud().DeclineCloudCopy();
  }
}

GUICloudSaveFeature::GUICloudSaveFeature(Contexts& contexts) : SystemTree("GUICloudSaveFeature") {
  Add(std::make_shared<GUICloudSaveInitializeSystem>(contexts));
  Add(std::make_shared<GUICloudSaveInitSystem>(contexts));
  Add(std::make_shared<GUICloudSaveEventSystem>(contexts));
}
