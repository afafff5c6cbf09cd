#include "services/DefaultServices.h"

#include "data/Contexts.h"
#include "platform/engine/Engine.h"
#include "runtime/save/SaveRepair.h"
#include "services/PlatformServicesWrapper.h"
#include "services/ScreenCover.h"
#include "services/ServicesHost.h"

using quarnel::backends::ServiceBackends;

ServiceBackends& InstallBackends(quarnel::Engine& engine, const std::filesystem::path& cloudDir) {
  auto& backends = ServiceBackends::SetCurrent(
      std::make_unique<ServiceBackends>(ServiceBackends::PathsFor(engine.options().dataDir, cloudDir)));
  backends.Install(engine);
  return backends;
}

ServiceBackends& CurrentBackends() {
  if (ServiceBackends* current = ServiceBackends::current()) return *current;
  return InstallBackends(quarnel::Engine::current(), {});
}

std::unique_ptr<ServicesBaseWrapper> MakeDefaultServicesWrapper() {
  ServiceBackends& backends = CurrentBackends();
  ServicesHost::Ensure();
  return std::make_unique<PlatformServicesWrapper>(PlatformServicesWrapper::Dependencies{
      backends.games(), quarnel::Engine::current().preferences(), Contexts::sharedInstance(),
      []() -> SaveController& { return SaveController::Instance(); }, ScreenCoverPng,
      [] { return quarnel::backends::ToLocal(CurrentBackends().clock().Now()); }, SaveCatalogue::current()});
}
