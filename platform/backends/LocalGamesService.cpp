/*
 * Implements sign-in, achievements and saved games on local files, with outcomes that a script can
 * change. Operations record themselves first; the scripted ones then take their outcome during the
 * call, so one-shots are used in call order even if the delays differ. Callbacks run from the
 * result queue, while achievement changes happen immediately. Configure has to come before sign-in
 * can succeed, and sign-in before achievements, opening or committing.
 */
#include "platform/backends/LocalGamesService.h"

#include <chrono>

#include "platform/core/Log.h"

namespace quarnel::backends {

namespace {
std::int64_t SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

// An empty services folder must stay an empty path: joined with the file name, it would become a
// relative path in the working directory.
LocalGamesService::LocalGamesService(ResultQueue& queue, std::filesystem::path servicesDir,
                                     std::filesystem::path cloudDir, std::function<std::int64_t()> nowMillis)
    : queue_(queue),
      achievements_(servicesDir.empty() ? std::filesystem::path() : servicesDir / "achievements.json"),
      store_(std::move(cloudDir), nowMillis ? std::move(nowMillis) : SystemMillis) {}

void LocalGamesService::Configure(const GamesServiceConfig& config) {
  script_.Record("configure", std::string(config.savedGames ? "savedGames" : "noSavedGames") +
                                  (config.debugLog ? ", debugLog" : ""));
  config_ = config;
  configured_ = true;
  achievements_.Configure(config.achievementTargets);
}

void LocalGamesService::Authenticate(AuthCallback callback) {
  script_.Record("authenticate");
  const ScriptedOutcome outcome = script_.Next("authenticate");
  // The action uses this object, so the service must still exist when the queue runs it. The same
  // holds for the saved-game operations below.
  queue_.Post(
      [this, outcome, callback = std::move(callback)] {
        const bool success = configured_ && outcome.status == ServiceStatus::Success;
        // A failed attempt keeps an earlier sign-in; only SignOut clears it. The flag is set
        // before the callback, which can therefore use the service straight away.
        signedIn_ = success || signedIn_;
        if (callback) callback(success, outcome.message);
      },
      outcome.delayFrames);
}

void LocalGamesService::SignOut() {
  script_.Record("signOut");
  signedIn_ = false;
}

void LocalGamesService::LoadAchievements(StatusCallback callback) {
  script_.Record("loadAchievements");
  const ScriptedOutcome outcome = script_.Next("loadAchievements");
  queue_.Post(
      [outcome, callback = std::move(callback)] {
        if (callback) callback(outcome.status);
      },
      outcome.delayFrames);
}

void LocalGamesService::ShowAchievementsUI() {
  script_.Record("showAchievementsUI");
  if (achievementsScreen_) achievementsScreen_();
}

void LocalGamesService::Unlock(const std::string& id) {
  script_.Record("unlock", id);
  // While signed out, an unlock is recorded and then dropped, with no warning.
  if (!signedIn_) return;
  if (!achievements_.Unlock(id)) Log::Warning("games service: unknown achievement \"" + id + "\"");
}

void LocalGamesService::Increment(const std::string& id, int steps, StatusCallback callback) {
  script_.Record("increment", id + ", " + std::to_string(steps));
  // This operation takes no scripted outcome. The steps are added during the call, and only the
  // answer waits for the queue.
  ServiceStatus status = ServiceStatus::AuthenticationError;
  if (signedIn_) {
    status = achievements_.Increment(id, steps) ? ServiceStatus::Success : ServiceStatus::BadInputError;
    if (status != ServiceStatus::Success) Log::Warning("games service: unknown achievement \"" + id + "\"");
  }
  queue_.Post([status, callback = std::move(callback)] {
    if (callback) callback(status);
  });
}

ISavedGameClient* LocalGamesService::SavedGameClient() {
  script_.Record("savedGameClient");
  // These checks come before the script is asked, so a call that fails them does not use up a
  // one-shot outcome.
  if (!configured_ || !config_.savedGames || store_.folder().empty()) return nullptr;
  if (script_.Next("savedGameClient").status != ServiceStatus::Success) return nullptr;
  // The saved-game interface is a private base, so outside callers reach it only through this
  // pointer.
  return this;
}

std::string LocalGamesService::Describe() const {
  return "LocalSavedGameClient(" + store_.folder().string() + ")";
}

// The data source only shows up in the recorded call, and the strategy is ignored; the store is
// given just the name.
void LocalGamesService::OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                            ConflictStrategy, OpenCallback callback) {
  script_.Record("open", name + (source == DataSource::NetworkOnly ? ", network" : ", cacheOrNetwork"));
  const ScriptedOutcome outcome = script_.Next("open");
  queue_.Post(
      [this, name, outcome, callback = std::move(callback)] {
        // Sign-in is tested when the answer is due, so signing out during the delay makes the open
        // fail. A scripted failure takes precedence over the sign-in error.
        if (outcome.status != ServiceStatus::Success || !signedIn_) {
          const auto status =
              outcome.status != ServiceStatus::Success ? outcome.status : ServiceStatus::AuthenticationError;
          if (callback) callback(status, nullptr);
          return;
        }
        auto opened = std::make_shared<SavedGameMetadata>();
        const ServiceStatus status = store_.Open(name, *opened);
        if (callback) callback(status, status == ServiceStatus::Success ? opened : nullptr);
      },
      outcome.delayFrames);
}

void LocalGamesService::ReadBinaryData(MetadataPtr metadata, ReadCallback callback) {
  script_.Record("read", metadata ? metadata->name : "none");
  const ScriptedOutcome outcome = script_.Next("read");
  queue_.Post(
      [this, metadata, outcome, callback = std::move(callback)] {
        std::vector<std::uint8_t> data;
        ServiceStatus status = outcome.status;
        // The store is read only now, so the caller gets the bytes as they are after the delay. On
        // a scripted failure it is not touched and the data stays empty.
        if (status == ServiceStatus::Success)
          status = metadata ? store_.Read(*metadata, data) : ServiceStatus::BadInputError;
        if (callback) callback(status, std::move(data));
      },
      outcome.delayFrames);
}

void LocalGamesService::CommitUpdate(MetadataPtr metadata, SavedGameUpdate update,
                                     std::vector<std::uint8_t> data, CommitCallback callback) {
  // The size has to be recorded before the bytes are moved into the action below.
  script_.Record("commit",
                 (metadata ? metadata->name : "none") + ", " + std::to_string(data.size()) + " bytes");
  const ScriptedOutcome outcome = script_.Next("commit");
  queue_.Post(
      [this, metadata, outcome, update = std::move(update), data = std::move(data),
       callback = std::move(callback)] {
        ServiceStatus status = outcome.status;
        auto committed = std::make_shared<SavedGameMetadata>();
        // The order decides which error is reported: the scripted one, then missing metadata, then
        // sign-in. A signed-out commit without metadata thus answers BadInputError. Strict mode is
        // also read here, not when the call was made.
        if (status == ServiceStatus::Success) {
          if (!metadata)
            status = ServiceStatus::BadInputError;
          else if (!signedIn_)
            status = ServiceStatus::AuthenticationError;
          else
            status = store_.Commit(*metadata, update, data, strictCommits_, *committed);
        }
        if (callback) callback(status, status == ServiceStatus::Success ? committed : nullptr);
      },
      outcome.delayFrames);
}

}  // namespace quarnel::backends
