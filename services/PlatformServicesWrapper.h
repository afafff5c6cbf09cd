#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/backends/GamesService.h"
#include "platform/backends/LocalTime.h"
#include "services/ServicesBaseWrapper.h"

namespace quarnel {
class Preferences;
}
struct SaveCatalogue;

// The games-service wrapper over the platform's games service.
class PlatformServicesWrapper final : public ServicesBaseWrapper {
 public:
  static constexpr const char* GP_CONNECTED = "GPSERVICESWRAPPERCONNECTED";
  static constexpr const char* QUARNELCLOUD = "QUARNELCLOUDSAVE";
  // The accumulated play time in milliseconds, kept beside the progress.
  static constexpr const char* PLAYED_TIME = "PlayServicesPlayedTime";

  struct Dependencies {
    quarnel::backends::IGamesService& games;
    quarnel::Preferences& preferences;
    Contexts& contexts;
    std::function<SaveController&()> save;                  // the live progress save
    std::function<std::vector<std::uint8_t>()> cover;       // PNG of the screen, 1024 x 700; empty: none
    std::function<quarnel::backends::LocalDateTime()> now;  // the local time of a write
    const SaveCatalogue& catalogue;
  };

  explicit PlatformServicesWrapper(Dependencies dependencies);

  bool IsLoggedIn() const override { return games_.IsSignedIn(); }
  void Connect() override;
  void Disconnect() override;
  void SaveGameData() override;
  void LoadSaves() override;
  void SetIncrementAchievement(EAchievementType type, int value) override;
  void InitServices() override;
  void ShowAchievementsUI() override;
  void EndOfFrame() override;
  void AddPlayTime(double realSeconds) override;

  // The first cloud read has answered (a copy compared, or none there): writes may go.
  bool cloudChecked() const { return cloudChecked_; }
  // The saved game opened for reading and writing, null until it is opened; each commit replaces it.
  const quarnel::backends::MetadataPtr& openedGame() const { return _temp; }
  // Milliseconds of foreground play, never less than the opened copy's.
  std::int64_t playedTime() const { return playedMillis_; }

 protected:
  void OnCloudProgressApplied() override;

 private:
  enum class LoadState { Idle, WaitingForSignIn, Opening, Reading, Done };

  void StepLoad();
  void OnOpened(quarnel::backends::ServiceStatus status, quarnel::backends::MetadataPtr metadata);
  void OnRead(quarnel::backends::ServiceStatus status, const std::vector<std::uint8_t>& bytes);
  void Commit();
  void StorePlayedTime();

  quarnel::backends::IGamesService& games_;
  quarnel::Preferences& preferences_;
  Contexts& contexts_;
  std::function<SaveController&()> save_;
  std::function<std::vector<std::uint8_t>()> cover_;
  std::function<quarnel::backends::LocalDateTime()> now_;
  const SaveCatalogue& catalogue_;

  quarnel::backends::MetadataPtr _temp;
  quarnel::backends::ISavedGameClient* client_ = nullptr;
  LoadState load_ = LoadState::Idle;
  bool cloudChecked_ = false;
  bool writeWanted_ = false;
  bool committing_ = false;
  std::int64_t playedMillis_ = 0;
  double unsavedSeconds_ = 0;
};
