/*
 * Offers the player one more life against a countdown. The state Revive opens the window, the init
 * system starts a fresh offer, the update system counts it down, and the event system turns a
 * click or the timeout into a decision made in SetRevive. Three systems share a pointer to the
 * current offer's pointer, so a new offer put there by one is seen by the others, while a purchase
 * under way keeps the offer it was started for.
 */
#include "meta/hud/ReviveWindow.h"

#include "combat/skills/Skills.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/HudSystems.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using EState = GameStateComponent::EState;

void GUIRevive::Initialize() {
  // These values are only a start; ReviveWindowInitSystem replaces the time and price before the
  // offer runs.
  mainEntity()->AddReviveUi(this, 0, 0.0f, ShopPrice{"", EShopCurrency::Coins});
  // The window is rebuilt on every showing; its buttons keep one handler each.
  if (_buttonsWired) return;
  _buttonsWired = true;
  if (buyButton) buyButton->onClick().Add([this] { SetButtonEvent("Revive", 0); });
  if (cancelButton) cancelButton->onClick().Add([this] { SetButtonEvent("Cancel", 0); });
}

void GUIRevive::UpdateTimer(int seconds) {
  if (timeText) timeText->SetText(quarnel::locale::FormatInt(seconds));
}

// Shows the entry whose index equals the state and hides the others; a state outside the list
// hides them all.
void GUIRevive::UpdateState(int state) {
  for (std::size_t i = 0; i < stateButtons.size(); ++i)
    if (stateButtons[i]) stateButtons[i]->SetActive(static_cast<int>(i) == state);
}

void GUIRevive::UpdatePrice(const ShopPrice& price) {
  if (priceText) priceText->SetPrice(price);
}

ReviveOpenSystem::ReviveOpenSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::GameState().Added()), _contexts(contexts) {}

bool ReviveOpenSystem::Filter(GameEntity* entity) {
  return entity->hasGameState() && entity->gameState()->state == EState::Revive;
}

void ReviveOpenSystem::Execute(const std::vector<GameEntity*>&) {
  if (!_contexts.ui->hasCanvas()) return;
  if (GUIWindowBase* window = _contexts.ui->canvas()->obj->revive) window->Open();
}

void ReviveInitSystem::Initialize() {
  auto feature = std::make_shared<SystemTree>("ReviveOpen");
  feature->Add(std::make_shared<ReviveOpenSystem>(_contexts));
  RequestPlayLoopFeature(_contexts, feature);
}

ReviveWindowInitSystem::ReviveWindowInitSystem(Contexts& contexts,
                                               std::shared_ptr<std::shared_ptr<ReviveOffer>> offer)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::ReviveUi(), UiMatcher::Init()).Added()),
      _contexts(contexts),
      _offer(std::move(offer)) {}

void ReviveWindowInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    // The system reacts to entities that come to have both ReviveUi and Init, so Init is cleared
    // for a later showing to trigger it again.
    entity->isInit(false);
    *_offer = std::make_shared<ReviveOffer>();
    // SetRevive accepts a decision only in this state.
    _contexts.game->ReplaceGameState(EState::Revive);
    GUIRevive* window = entity->reviveUi()->revive;
    const ShopPrice price{"", EShopCurrency::Ads};
    entity->ReplaceReviveUi(window, 0, GUIRevive::kOfferSeconds, price);
    window->UpdatePrice(price);
    window->UpdateState(0);
    window->UpdateTimer(static_cast<int>(GUIRevive::kOfferSeconds));
  }
}

ReviveWindowUpdateSystem::ReviveWindowUpdateSystem(Contexts& contexts,
                                                   std::shared_ptr<std::shared_ptr<ReviveOffer>> offer)
    : _offers(contexts.ui->GetGroup(quarnel::ecs::AllOf(UiMatcher::ReviveUi()).NoneOf(UiMatcher::Close()))),
      _offer(std::move(offer)) {}

void ReviveWindowUpdateSystem::Execute() {
  // The offer stands still while its video is being watched, so a watched video is never lost to the clock;
  // a video closed before its end pays nothing and the clock goes on.
  if (*_offer && (*_offer)->paymentPending) {
    // While the video shows, the whole pass is skipped. Once it no longer shows, the pending mark
    // is dropped, which also lets "Revive" be pressed again.
    if (EconomyServices::ads().IsShowing()) return;
    (*_offer)->paymentPending = false;
  }
  for (UiEntity* entity : _offers.GetEntities(_buffer)) {
    ReviveUiComponent& offer = *entity->mutableReviveUi();
    // Unscaled time keeps the countdown going whatever the game's time scale is.
    offer.time -= quarnel::Time::unscaledDeltaTime();
    // The cast cuts off the fraction: 4.9 seconds left shows 4, and the last second shows 0.
    offer.revive->UpdateTimer(static_cast<int>(offer.time));
    // The timeout takes the same path as the cancel button, so ReviveEventSystem and its checks
    // handle both.
    if (offer.time <= 0) entity->ReplaceButtonEvent("Cancel", 0);
  }
}

ReviveEventSystem::ReviveEventSystem(Contexts& contexts, std::shared_ptr<std::shared_ptr<ReviveOffer>> offer)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::ButtonEvent(), UiMatcher::ReviveUi())
                                       .NoneOf(UiMatcher::Close())
                                       .Added()),
      _contexts(contexts),
      _offer(std::move(offer)) {}

void ReviveEventSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    // A copy, not a reference: the purchase callback below must keep this offer even if a new
    // showing replaces the shared one.
    const std::shared_ptr<ReviveOffer> offer = *_offer;
    // There is no offer before the first showing, and a decided or closing one takes no more
    // events.
    if (!offer || offer->decided || entity->isClose()) continue;
    const std::string& event = entity->buttonEvent()->buttonEvent;
    // The purchase may end after the entity is gone; the handle lets SetRevive notice that, where
    // a plain pointer would dangle.
    quarnel::ecs::EntityHandle<UiEntity> window(entity);
    if (event == "Cancel") {
      SetRevive(_contexts, offer, window, false);
    } else if (event == "Revive" && !offer->paymentPending && !_contexts.global->hasBuy()) {
      // Without a video the purchase only shows the no-video pop-up and the countdown goes on.
      offer->paymentPending = EconomyServices::ads().HasVideo();
      // The callback captures the contexts and not this system, so it does not depend on the
      // system still existing. A second purchase is not started while the global Buy is set.
      Contexts* contexts = &_contexts;
      _contexts.global->SetBuy(6, 1, entity->reviveUi()->priceRevive,
                               [contexts, offer, window] { SetRevive(*contexts, offer, window, true); });
    }
  }
}

// Cancel, timeout and purchase all end here, and the first to arrive wins: it sets decided, and
// later calls return without effect. A purchase that completes after the state has left Revive
// changes nothing either.
void ReviveEventSystem::SetRevive(Contexts& contexts, const std::shared_ptr<ReviveOffer>& offer,
                                  quarnel::ecs::EntityHandle<UiEntity> window, bool revive) {
  UiEntity* entity = window.get();
  if (offer->decided || !entity || !contexts.game->hasGameState() ||
      contexts.game->gameState()->state != EState::Revive)
    return;
  offer->decided = true;
  offer->paymentPending = false;
  // The loops serve as lookups: the last entity of the group is taken, and an empty group leaves
  // null.
  GameEntity* player = nullptr;
  for (GameEntity* e : contexts.game->GetGroup(GameMatcher::Revive()).GetEntities()) player = e;
  TotalGameEntity* run = nullptr;
  for (TotalGameEntity* e : contexts.totalGame->GetGroup(TotalGameMatcher::Revive()).GetEntities()) run = e;
  if (run) {
    // With countRevives at 2, accepting leaves 1. Refusing, or having no player, leaves 0.
    const int left = revive && player ? player->revive()->countRevives - 1 : 0;
    run->ReplaceRevive(left, true);
  }
  // Finishing is the default, so a refusal ends the run, and so does an accepted offer without a
  // player to revive.
  EState next = EState::Finishing;
  if (revive && player) {
    // The Dead mark goes before health is restored to half the maximum, for example 100 of 200;
    // each component is touched only if the player has it.
    if (player->hasDead()) player->RemoveDead();
    if (player->hasHealth())
      player->ReplaceHealth(0.5f * player->health()->maxValue, player->health()->maxValue);
    if (player->hasAnimation())
      if (quarnel::Animator* animator = player->animation()->animator) animator->SetTrigger("Revive");
    Skills::ImmunDamage(player, contexts);
    next = EState::Game;
  }
  contexts.game->ReplaceGameState(next);
  // Closing comes last and takes the entity out of the countdown group, so no further "Cancel" is
  // raised for it.
  entity->isClose(true);
}

// The shared slot starts out empty and is filled at the first showing. The order lets a new offer
// be set up before it is counted down, and a timeout be raised before the event system runs.
ReviveWindowFeature::ReviveWindowFeature(Contexts& contexts) : SystemTree("ReviveWindowFeature") {
  auto offer = std::make_shared<std::shared_ptr<ReviveOffer>>();
  Add(std::make_shared<ReviveInitSystem>(contexts));
  Add(std::make_shared<ReviveWindowInitSystem>(contexts, offer));
  Add(std::make_shared<ReviveWindowUpdateSystem>(contexts, offer));
  Add(std::make_shared<ReviveEventSystem>(contexts, offer));
}
