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
std::filesystem::path In(const std::filesystem::path& dir, const char* file) {
  return dir.empty() ? std::filesystem::path() : dir / file;
}
}  // namespace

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
  if (engine_ && Engine::currentOrNull() == engine_) engine_->RemoveHook(hook_);
}

BackendPaths ServiceBackends::PathsFor(const std::filesystem::path& dataDir,
                                       const std::filesystem::path& cloudDir) {
  if (dataDir.empty()) return {{}, cloudDir};
  return {dataDir / "services", cloudDir.empty() ? dataDir / "cloud" : cloudDir};
}

void ServiceBackends::Pump() {
  queue_.Pump();
  notifications_.DeliverDue();
}

void ServiceBackends::Install(Engine& engine) {
  if (engine_ && Engine::currentOrNull() == engine_) engine_->RemoveHook(hook_);
  engine_ = &engine;
  hook_ = engine.AddHook(FramePhase::Tweens, INT_MIN, "service answers", [this] { Pump(); });
}

ServiceBackends& ServiceBackends::SetCurrent(std::unique_ptr<ServiceBackends> backends) {
  current_ = std::move(backends);
  return *current_;
}

}  // namespace quarnel::backends
