/*
 * Creates, finds and hands out the service back-ends, and builds the platform services wrapper on
 * them. BackendsFor installs a local set when there is none, whereas CurrentBackends throws,
 * because it has no engine to install them for.
 */
#include "services/DefaultServices.h"

#include "data/ContextsRoot.h"
#include "platform/core/Error.h"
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

ServiceBackends& BackendsFor(quarnel::Engine& engine) {
  // An existing set is returned whichever engine is passed; the engine matters only when a set has
  // to be made.
  if (ServiceBackends* current = ServiceBackends::current()) return *current;
  return InstallBackends(engine, {});
}

ServiceBackends& CurrentBackends() {
  if (ServiceBackends* current = ServiceBackends::current()) return *current;
  throw quarnel::Error("The service back-ends were used before they were installed",
                       "the application or the global start-up installs them for its engine");
}

std::unique_ptr<ServicesBaseWrapper> MakeDefaultServicesWrapper(quarnel::Engine& engine, Contexts& contexts) {
  ServiceBackends& backends = BackendsFor(engine);
  ServicesHost::Ensure();
  // The save and the clock are passed as functions and looked up at each call, so the time follows
  // back-ends that become current later. The catalogue is looked up once, here.
  return std::make_unique<PlatformServicesWrapper>(PlatformServicesWrapper::Dependencies{
      backends.games(), engine.preferences(), contexts,
      []() -> SaveController& { return SaveController::Instance(); }, ScreenCoverPng,
      [] { return quarnel::backends::ToLocal(CurrentBackends().clock().Now()); }, SaveCatalogue::current()});
}
