#pragma once

#include <functional>
#include <memory>

#include "services/ServicesBaseWrapper.h"

class Contexts;
namespace quarnel {
class Engine;
}

// The singleton the game reaches the games service through; it lives for the whole process. The global
// start-up makes it (Start) with the wrapper the factory makes, by default a PlatformServicesWrapper over
// the back-ends and preferences of its engine, and initializes it.
class ServicesWrapper {
 public:
  using WrapperFactory = std::function<std::unique_ptr<ServicesBaseWrapper>()>;

  // The singleton; the first call makes it for the engine and contexts and initializes it.
  static ServicesWrapper& Start(quarnel::Engine& engine, Contexts& contexts);
  // The singleton; made with the factory when one is set and nobody started it, else an Error until Start.
  static ServicesWrapper& Instance();
  // The singleton when it exists; never creates it.
  static ServicesWrapper* current();
  // Drops the singleton (tests); the next Start, or Instance with a factory, makes a new one.
  static void Reset();
  // What the next singleton builds its wrapper with; empty: the default, which only Start can make.
  static void SetWrapperFactory(WrapperFactory factory);

  // Owned by the singleton; valid until Reset.
  ServicesBaseWrapper& Wrapper() { return *wrapper_; }

  // Asks the wrapper for the saved games; onLoad becomes its OnAvailableSaveFound, called when a cloud copy
  // is found.
  void LoadSaves(std::function<void()> onLoad);
  // Asks the wrapper to write the progress to the games service (the platform wrapper writes at the end of
  // a frame, and ignores it while signed out, before the cloud check, or while a better cloud copy waits).
  void SaveGame();
  // Starts a sign-in when signed out, then the service's achievements screen (a desktop: AchievementsWindow).
  void ShowAchievements();
  // Only once the achievement list has loaded.
  void IncrementAchievement(ServicesBaseWrapper::EAchievementType type, int value);
  // The loaded cloud copy into the Global components of the contexts.
  void SetCloudSave(Contexts& contexts);
  // The cloud copy is declined.
  void ResetCloudSaves();

 private:
  // Takes the factory's wrapper when one is set, else the fallback's, and runs its InitServices.
  void Initialize(const WrapperFactory& fallback);

  std::unique_ptr<ServicesBaseWrapper> wrapper_;
};
