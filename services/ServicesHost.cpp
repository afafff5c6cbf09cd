/*
 * Gives the services their calls in the frame. Each callback looks up the current wrapper or
 * notifications object and does nothing while there is none, so the host can run before they
 * exist.
 */
#include "services/ServicesHost.h"

#include <climits>

#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "services/NotificationWrapper.h"
#include "services/ServicesWrapper.h"

ServicesHost& ServicesHost::Ensure() {
  if (instance_) return *instance_;
  auto& object = quarnel::Objects::Create("__ServicesWrapper");
  auto& host = object.AddComponent<ServicesHost>();
  // Late in the late phase: the end of the frame for the wrapper's routines.
  host.SetExecutionOrder(0, INT_MAX - 1);
  quarnel::Objects::DontDestroyOnLoad(object);
  instance_ = &host;
  return host;
}

void ServicesHost::Update() {
  if (ServicesWrapper* wrapper = ServicesWrapper::current())
    wrapper->Wrapper().AddPlayTime(quarnel::Time::unscaledDeltaTime());
}

void ServicesHost::LateUpdate() {
  if (ServicesWrapper* wrapper = ServicesWrapper::current()) wrapper->Wrapper().EndOfFrame();
}

void ServicesHost::OnApplicationPause(bool paused) {
  if (NotificationWrapper* notifications = NotificationWrapper::current())
    notifications->OnApplicationPause(paused);
}

void ServicesHost::OnDestroy() {
  // Only the remembered host clears the pointer, so destroying another host does not make Ensure
  // forget the one in use.
  if (instance_ == this) instance_ = nullptr;
}
