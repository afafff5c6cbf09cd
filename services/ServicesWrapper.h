#pragma once

#include <functional>
#include <memory>

#include "services/ServicesBaseWrapper.h"

// The singleton the game reaches the games service through; it lives for the whole process. Instance
// creates it on first use with the wrapper the factory makes (by default a PlatformServicesWrapper over the
// current back-ends) and initializes it.
class ServicesWrapper {
 public:
  using WrapperFactory = std::function<std::unique_ptr<ServicesBaseWrapper>()>;

  static ServicesWrapper& Instance();
  // The singleton when it exists; never creates it.
  static ServicesWrapper* current();
  // Drops the singleton (tests); the next Instance makes a new one.
  static void Reset();
  // What the next Instance builds its wrapper with; empty: the default.
  static void SetWrapperFactory(WrapperFactory factory);

  ServicesBaseWrapper& Wrapper() { return *wrapper_; }

  // On the first call: makes the wrapper and runs its InitServices once; later calls do nothing.
  void Initialize();
  void LoadSaves(std::function<void()> onLoad);
  void SaveGame();
  void ShowAchievements();
  // Only once the achievement list has loaded.
  void IncrementAchievement(ServicesBaseWrapper::EAchievementType type, int value);
  void SetCloudSave();
  // The cloud copy is declined.
  void ResetCloudSaves();

 private:
  std::unique_ptr<ServicesBaseWrapper> wrapper_;
};
