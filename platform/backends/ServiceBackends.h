#pragma once

#include <filesystem>
#include <memory>

#include "platform/backends/LocalAnalyticsSink.h"
#include "platform/backends/LocalGamesService.h"
#include "platform/backends/LocalNotificationService.h"
#include "platform/backends/LocalVideoService.h"
#include "platform/backends/ResultQueue.h"

namespace quarnel {
class Engine;
}

namespace quarnel::backends {

// Where the local back-ends keep their files.
struct BackendPaths {
  std::filesystem::path servicesDir;  // <data dir>/services; empty: nothing is stored
  std::filesystem::path cloudDir;     // the saved games; empty: <services dir>/../cloud
  std::filesystem::path analyticsFile() const {
    return servicesDir.empty() ? "" : servicesDir / "analytics.jsonl";
  }
};

// The local back-ends of one application run and the queue their answers wait in. Pump delivers the
// answers, then shows due notifications; Install makes the engine call it once per frame, first in the
// tween phase (after the behaviours' updates and routines, before the late updates). Installing again
// moves the hook to the new engine; destruction takes it out of whichever engine holds it, current or not.
class ServiceBackends {
 public:
  // clock null: the system clock; a given one is not owned and must outlive the back-ends.
  explicit ServiceBackends(BackendPaths paths, const ILocalClock* clock = nullptr);
  ~ServiceBackends();
  ServiceBackends(const ServiceBackends&) = delete;
  ServiceBackends& operator=(const ServiceBackends&) = delete;

  // The back-ends of <data dir> (services/ and cloud/, or cloudDir when given).
  static BackendPaths PathsFor(const std::filesystem::path& dataDir,
                               const std::filesystem::path& cloudDir = {});

  const BackendPaths& paths() const { return paths_; }
  ResultQueue& queue() { return queue_; }
  LocalGamesService& games() { return games_; }
  LocalVideoService& videos() { return videos_; }
  LocalNotificationService& notifications() { return notifications_; }
  LocalAnalyticsSink& analytics() { return analytics_; }
  const ILocalClock& clock() const { return *clock_; }

  void Pump();
  void Install(Engine& engine);

  // The back-ends the game uses: null until set. Owned here; SetCurrent and ResetCurrent destroy the ones
  // before, which invalidates every reference to them and to their parts.
  static ServiceBackends* current() { return current_.get(); }
  static ServiceBackends& SetCurrent(std::unique_ptr<ServiceBackends> backends);
  static void ResetCurrent() { current_.reset(); }

 private:
  // Takes the hook out of the engine it went into, when that engine still exists.
  void Uninstall();

  static inline std::unique_ptr<ServiceBackends> current_;

  BackendPaths paths_;
  SystemLocalClock systemClock_;
  const ILocalClock* clock_;
  ResultQueue queue_;
  LocalGamesService games_;
  LocalVideoService videos_;
  LocalNotificationService notifications_;
  LocalAnalyticsSink analytics_;
  Engine* engine_ = nullptr;
  std::weak_ptr<bool> engineLife_;  // expired once engine_ is gone
  std::uint64_t hook_ = 0;
};

}  // namespace quarnel::backends
