#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/backends/AchievementStore.h"
#include "platform/backends/BackendScript.h"
#include "platform/backends/GamesService.h"
#include "platform/backends/ResultQueue.h"
#include "platform/backends/SavedGameStore.h"

namespace quarnel::backends {

// The games service of a desktop: sign-in always works unless scripted otherwise, achievements are kept in
// `<services>/achievements.json`, saved games in a folder of their own (SavedGameStore); with an empty folder
// nothing is stored and there is no saved-game client. Scripted operations:
// "authenticate" (Success signs in; the message is passed on), "loadAchievements", "savedGameClient" (any
// failure: no client), "open", "read", "commit"; each answers after its delay.
class LocalGamesService final : public IGamesService, private ISavedGameClient {
 public:
  // The queue must outlive the service. nowMillis (milliseconds since 1970, UTC) stamps saved games;
  // empty: the system clock.
  LocalGamesService(ResultQueue& queue, std::filesystem::path servicesDir, std::filesystem::path cloudDir,
                    std::function<std::int64_t()> nowMillis = {});

  BackendScript& script() { return script_; }
  // Strict: a commit must name the copy that is stored now (after a commit, its new metadata).
  void SetStrictCommits(bool strict) { strictCommits_ = strict; }
  // What opens the achievement list on this machine (a window); without it the request is only recorded.
  void SetAchievementsScreen(std::function<void()> open) { achievementsScreen_ = std::move(open); }
  SavedGameStore& savedGames() { return store_; }

  void Configure(const GamesServiceConfig& config) override;
  void Authenticate(AuthCallback callback) override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignOut() override;
  void LoadAchievements(StatusCallback callback) override;
  void ShowAchievementsUI() override;
  void Unlock(const std::string& id) override;
  void Increment(const std::string& id, int steps, StatusCallback callback) override;
  std::vector<AchievementState> Achievements() const override { return achievements_.All(); }
  ISavedGameClient* SavedGameClient() override;

 private:
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictStrategy strategy, OpenCallback callback) override;
  void ReadBinaryData(MetadataPtr metadata, ReadCallback callback) override;
  void CommitUpdate(MetadataPtr metadata, SavedGameUpdate update, std::vector<std::uint8_t> data,
                    CommitCallback callback) override;
  std::string Describe() const override;

  ResultQueue& queue_;
  BackendScript script_;
  AchievementStore achievements_;
  SavedGameStore store_;
  GamesServiceConfig config_;
  bool configured_ = false;
  bool signedIn_ = false;
  bool strictCommits_ = false;
  std::function<void()> achievementsScreen_;
};

}  // namespace quarnel::backends
