#include "services/ServicesButtons.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "services/ServicesWrapper.h"

void AchievementButton::Start() {
  if (btn) btn->onClick().Add([] { ServicesWrapper::Instance().ShowAchievements(); });
}

void PlayServicesButton::Start() {
  if (btn)
    btn->onClick().Add([] {
      auto& wrapper = ServicesWrapper::Instance().Wrapper();
      if (wrapper.IsLoggedIn())
        wrapper.Disconnect();
      else
        wrapper.Connect();
    });
  subscription_ = ServicesWrapper::Instance().Wrapper().OnChangeLoginState.Add(
      [this](bool state) { ChangeState(state); });
}

void PlayServicesButton::OnEnable() {
  ChangeState(ServicesWrapper::Instance().Wrapper().IsLoggedIn());
}

void PlayServicesButton::OnDestroy() {
  if (subscription_ == 0) return;
  if (ServicesWrapper* services = ServicesWrapper::current())
    services->Wrapper().OnChangeLoginState.Remove(subscription_);
}

void PlayServicesButton::ChangeState(bool state) {
  if (login) login->SetActive(!state);
  if (logout) logout->SetActive(state);
}

void RegisterServicesTypes() {
  auto& types = quarnel::TypeRegistry::global();
  types.Register<AchievementButton>("AchievementButton").Field("btn", &AchievementButton::btn);
  types.Register<PlayServicesButton>("PlayServicesButton")
      .Field("btn", &PlayServicesButton::btn)
      .Field("login", &PlayServicesButton::login)
      .Field("logout", &PlayServicesButton::logout);
}
