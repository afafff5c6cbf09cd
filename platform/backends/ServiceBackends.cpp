/*
 * Builds the local services around one queue and one clock and ties their pumping to an engine's
 * frame. Install adds the hook and keeps a weak token of the engine, which Uninstall checks before
 * touching the engine again.
 */
#include "platform/backends/ServiceBackends.h"

#include <climits>

#include "platform/engine/Engine.h"

namespace quarnel::backends {

namespace {
std::filesystem::path CloudOf(const BackendPaths& paths) {
  if (!paths.cloudDir.empty()) return paths.cloudDir;
  if (paths.servicesDir.empty()) return {};
  return paths.servicesDir.parent_path() / "cloud";
}
// An empty folder stays empty; joining it would give a relative path in the working directory.
std::filesystem::path In(const std::filesystem::path& dir, const char* file) {
  return dir.empty() ? std::filesystem::path() : dir / file;
}

// Kept among an engine's extensions, so it goes with the engine: whoever holds a weak reference to its
// token knows whether that engine still exists, current or not.
struct EngineLife {
  std::shared_ptr<bool> token = std::make_shared<bool>(true);
};
}  // namespace

// The queue and clock are declared before the services that take references to them, and must stay
// so.
ServiceBackends::ServiceBackends(BackendPaths paths, const ILocalClock* clock)
    : paths_(std::move(paths)),
      clock_(clock ? clock : &systemClock_),
      games_(queue_, paths_.servicesDir, CloudOf(paths_)),
      videos_(queue_),
      notifications_(*clock_, In(paths_.servicesDir, "notifications.json")),
      analytics_(queue_, paths_.analyticsFile()) {
  paths_.cloudDir = CloudOf(paths_);
}

ServiceBackends::~ServiceBackends() {
  Uninstall();
}

void ServiceBackends::Uninstall() {
  // The token is tested first because engine_ may point to a destroyed engine. Before the first
  // Install it is empty and counts as expired.
  if (!engineLife_.expired()) engine_->RemoveHook(hook_);
  engineLife_.reset();
  engine_ = nullptr;
}

BackendPaths ServiceBackends::PathsFor(const std::filesystem::path& dataDir,
                                       const std::filesystem::path& cloudDir) {
  if (dataDir.empty()) return {{}, cloudDir};
  return {dataDir / "services", cloudDir.empty() ? dataDir / "cloud" : cloudDir};
}

// Answers run first, so what they send or cancel is known when DeliverDue runs.
void ServiceBackends::Pump() {
  queue_.Pump();
  notifications_.DeliverDue();
}

void ServiceBackends::Install(Engine& engine) {
  // Without this, a second Install would leave two hooks pumping.
  Uninstall();
  engine_ = &engine;
  engineLife_ = engine.extension<EngineLife>().token;
  hook_ = engine.AddHook(FramePhase::Tweens, INT_MIN, "service answers", [this] { Pump(); });
}

// Must not be null, as the result is dereferenced.
ServiceBackends& ServiceBackends::SetCurrent(std::unique_ptr<ServiceBackends> backends) {
  current_ = std::move(backends);
  return *current_;
}

}  // namespace quarnel::backends
