#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Listeners.h"
#include "services/CloudProgress.h"

class Contexts;

// The games-service side the entity world talks to (through ServicesWrapper): sign-in, achievements and
// the cloud copy of the progress.
class ServicesBaseWrapper {
 public:
  enum class EAchievementType {
    KillsTier1 = 0,
    KillsTier2 = 1,
    KillsTier3 = 2,
    KillBossesTier1 = 3,
    KillBossesTier2 = 4,
    KillBossesTier3 = 5,
    GetLegendary = 6,
  };

  // value 1: unlocked by its first report; otherwise incremental (the service counts the steps).
  struct Achievement {
    EAchievementType type;
    std::string id;
    int value;
  };

  using CloudProgress = ::CloudProgress;

  virtual ~ServicesBaseWrapper() = default;

  // Called once when a better cloud copy is found.
  std::function<void()> OnAvailableSaveFound;
  // The sign-in state after every sign-in answer and on sign-out.
  quarnel::ui::Listeners<bool> OnChangeLoginState;
  bool isInit = false;
  bool isAchievementsLoaded = false;
  // A better cloud copy is pending: no cloud write while set.
  bool hasCloud = false;
  std::optional<CloudProgress> LoadedCloudProgress;

  virtual bool IsLoggedIn() const = 0;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void SaveGameData() = 0;
  virtual void LoadSaves() = 0;
  // `value` steps to an incremental achievement, or the unlock of a one-step one.
  virtual void SetIncrementAchievement(EAchievementType type, int value) = 0;
  virtual void InitServices() = 0;
  virtual void ShowAchievementsUI() = 0;
  // The end of a frame: the wrapper's routines advance here.
  virtual void EndOfFrame() = 0;
  // Real time the application ran in the foreground.
  virtual void AddPlayTime(double realSeconds) = 0;

  // A new list on every call, in the fixed order, with the identifiers of the settings.
  static std::vector<Achievement> Achievements();
  // Starts a sign-in first when signed out (without waiting for it), then opens the achievement list.
  void ShowAchievements();
  // Takes the loaded cloud copy over into the Global components; nothing without a loaded copy.
  void SetCloudProgress(Contexts& contexts);

 protected:
  // After the copy was applied (the played time and the live save's weapon lists follow the copy's).
  virtual void OnCloudProgressApplied() {}
};
