/*
 * Keeps one process-wide ServicesWrapper and passes the game's requests on to the
 * ServicesBaseWrapper it owns. Start and Instance both return the existing object or make one
 * through Initialize, so a factory has to be set before the first of them runs to have an effect.
 */
#include "services/ServicesWrapper.h"

#include "data/ContextsRoot.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "services/DefaultServices.h"

namespace {
std::unique_ptr<ServicesWrapper>& Shared() {
  static std::unique_ptr<ServicesWrapper> instance;
  return instance;
}
ServicesWrapper::WrapperFactory& Factory() {
  static ServicesWrapper::WrapperFactory factory;
  return factory;
}
}  // namespace

ServicesWrapper& ServicesWrapper::Start(quarnel::Engine& engine, Contexts& contexts) {
  auto& shared = Shared();
  if (!shared) {
    shared = std::make_unique<ServicesWrapper>();
    // The singleton is stored before it is initialized, so code that runs inside InitServices can
    // already find it through current.
    shared->Initialize([&engine, &contexts] { return MakeDefaultServicesWrapper(engine, contexts); });
  }
  return *shared;
}

ServicesWrapper& ServicesWrapper::Instance() {
  auto& shared = Shared();
  if (!shared) {
    // Initialize gets an empty fallback below, and calling that would throw
    // std::bad_function_call, so a factory must be present.
    if (!Factory())
      throw quarnel::Error("The games service was used before the global start-up made it",
                           "ServicesWrapper::Start runs when the global tree initializes");
    shared = std::make_unique<ServicesWrapper>();
    shared->Initialize({});
  }
  return *shared;
}

ServicesWrapper* ServicesWrapper::current() {
  return Shared().get();
}

void ServicesWrapper::Reset() {
  Shared().reset();
}

void ServicesWrapper::SetWrapperFactory(WrapperFactory factory) {
  Factory() = std::move(factory);
}

void ServicesWrapper::Initialize(const WrapperFactory& fallback) {
  wrapper_ = Factory() ? Factory()() : fallback();
  wrapper_->InitServices();
}

void ServicesWrapper::LoadSaves(std::function<void()> onLoad) {
  quarnel::Log::Message("Try to load saves");
  // Set before the request, so a save found during the LoadSaves call already reaches the new
  // callback.
  wrapper_->OnAvailableSaveFound = std::move(onLoad);
  wrapper_->LoadSaves();
}

void ServicesWrapper::SaveGame() {
  wrapper_->SaveGameData();
}

void ServicesWrapper::ShowAchievements() {
  wrapper_->ShowAchievements();
}

void ServicesWrapper::IncrementAchievement(ServicesBaseWrapper::EAchievementType type, int value) {
  // Progress reported before the list has loaded is dropped here, not queued.
  if (wrapper_->isAchievementsLoaded) wrapper_->SetIncrementAchievement(type, value);
}

void ServicesWrapper::SetCloudSave(Contexts& contexts) {
  wrapper_->SetCloudProgress(contexts);
}

void ServicesWrapper::ResetCloudSaves() {
  wrapper_->hasCloud = false;
  wrapper_->LoadedCloudProgress.reset();
}
