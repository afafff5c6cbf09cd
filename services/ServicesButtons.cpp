/*
 * Two menu buttons for the games service: one opens the achievements, the other signs in or out
 * and shows which of the two is possible. Clicks go to the shared wrapper; its login event comes
 * back to switch the visible objects.
 */
#include "services/ServicesButtons.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "services/ServicesWrapper.h"

namespace {
// A menu can show before the global start-up made the wrapper: the button then makes it on its own engine.
ServicesWrapper& WrapperOf(const quarnel::Component& button) {
  return ServicesWrapper::Start(button.object().engine(), ContextsOf(button.object().engine()));
}
}  // namespace

void AchievementButton::Start() {
  if (btn) btn->onClick().Add([this] { WrapperOf(*this).ShowAchievements(); });
}

void PlayServicesButton::Start() {
  if (btn)
    btn->onClick().Add([this] {
      // The state is read at the click, so one handler serves both directions.
      auto& wrapper = WrapperOf(*this).Wrapper();
      if (wrapper.IsLoggedIn())
        wrapper.Disconnect();
      else
        wrapper.Connect();
    });
  // The listener captures this, so its id is kept for OnDestroy to remove it.
  subscription_ =
      WrapperOf(*this).Wrapper().OnChangeLoginState.Add([this](bool state) { ChangeState(state); });
}

void PlayServicesButton::OnEnable() {
  // The event reports only later changes; the present state has to be asked for when the button
  // appears.
  ChangeState(WrapperOf(*this).Wrapper().IsLoggedIn());
}

void PlayServicesButton::OnDestroy() {
  // Zero stands for no subscription. Below, current() is used instead of WrapperOf, so that
  // destroying a button never creates a wrapper.
  if (subscription_ == 0) return;
  if (ServicesWrapper* services = ServicesWrapper::current())
    services->Wrapper().OnChangeLoginState.Remove(subscription_);
}

// Shows exactly one of the two objects when both are set: login while signed out, logout while
// signed in. Either may be left unset.
void PlayServicesButton::ChangeState(bool state) {
  if (login) login->SetActive(!state);
  if (logout) logout->SetActive(state);
}

// Makes both behaviours and their references known to the type registry by name; renaming a string
// breaks data that uses the old one.
void RegisterServicesTypes() {
  auto& types = quarnel::TypeRegistry::global();
  types.Register<AchievementButton>("AchievementButton").Field("btn", &AchievementButton::btn);
  types.Register<PlayServicesButton>("PlayServicesButton")
      .Field("btn", &PlayServicesButton::btn)
      .Field("login", &PlayServicesButton::login)
      .Field("logout", &PlayServicesButton::logout);
}
