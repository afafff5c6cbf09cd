#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/ServiceStatus.h"

namespace quarnel::backends {

// How the games service is set up before use. Achievement targets are the service's settings: an
// achievement with a target above 1 is incremental and unlocks when its steps reach the target.
struct GamesServiceConfig {
  bool savedGames = true;
  bool debugLog = false;
  std::map<std::string, int> achievementTargets;  // id -> steps to unlock
};

// One achievement's progress as the service last reported it.
struct AchievementState {
  std::string id;
  int steps = 0;
  int target = 1;
  bool unlocked = false;
};

// A saved game as the service describes it. `version` names the stored copy the metadata was read from.
struct SavedGameMetadata {
  std::string name;
  std::string description;
  std::int64_t playedTime = 0;    // milliseconds of play
  std::int64_t lastModified = 0;  // milliseconds since 1970 (UTC)
  std::string coverPath;          // empty: no cover
  std::string version;
};
using MetadataPtr = std::shared_ptr<const SavedGameMetadata>;

// What a commit changes in the metadata besides the bytes.
struct SavedGameUpdate {
  std::int64_t playedTime = 0;  // milliseconds of play, replacing the stored value
  std::string description;
  std::vector<std::uint8_t> coverPng;  // empty: keep no cover
};

enum class DataSource { CacheOrNetwork, NetworkOnly };
enum class ConflictStrategy { LongestPlayedTime };

// The saved-game part of the games service; every answer comes later, on the main thread.
class ISavedGameClient {
 public:
  using OpenCallback = std::function<void(ServiceStatus, MetadataPtr)>;
  using ReadCallback = std::function<void(ServiceStatus, std::vector<std::uint8_t>)>;
  using CommitCallback = std::function<void(ServiceStatus, MetadataPtr)>;

  virtual ~ISavedGameClient() = default;
  // Opens `name`, creating it empty when it does not exist; of several stored copies (two devices wrote
  // without seeing each other) the strategy keeps one and the others are dropped.
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictStrategy strategy, OpenCallback callback) = 0;
  virtual void ReadBinaryData(MetadataPtr metadata, ReadCallback callback) = 0;
  // Stores the bytes with the update; the answer carries the metadata of the new copy. A missing
  // metadata fails.
  virtual void CommitUpdate(MetadataPtr metadata, SavedGameUpdate update, std::vector<std::uint8_t> data,
                            CommitCallback callback) = 0;
  virtual std::string Describe() const = 0;
};

// The platform's games service: sign-in, achievements and saved games.
class IGamesService {
 public:
  using AuthCallback = std::function<void(bool success, std::string message)>;
  using StatusCallback = std::function<void(ServiceStatus)>;

  virtual ~IGamesService() = default;
  // Configures and activates the service; the other operations work afterwards.
  virtual void Configure(const GamesServiceConfig& config) = 0;
  virtual void Authenticate(AuthCallback callback) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SignOut() = 0;
  virtual void LoadAchievements(StatusCallback callback) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void Unlock(const std::string& id) = 0;
  virtual void Increment(const std::string& id, int steps, StatusCallback callback) = 0;
  virtual std::vector<AchievementState> Achievements() const = 0;
  // None when saved games are not set up; otherwise owned by the service and as long-lived.
  virtual ISavedGameClient* SavedGameClient() = 0;
};

}  // namespace quarnel::backends
