/*
 * Keeps one saved game in the cloud in step with the device, and passes sign-in and achievement
 * calls to the games service. Reading runs once through load_: wait for sign-in, open, read, done;
 * EndOfFrame polls the wait and callbacks drive the rest. Writing has its own flags: SaveGameData
 * notes a wish, EndOfFrame turns it into a commit. The two halves meet in cloudChecked_, which a
 * successful read sets before any write is accepted, and in _temp, the opened game that commits
 * refer to. The callbacks capture this, so the wrapper must outlive pending service calls.
 */
#include "services/PlatformServicesWrapper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "runtime/save/SaveController.h"
#include "services/CloudCopy.h"
#include "services/SavedGameText.h"
#include "services/ServicesSettings.h"

using quarnel::Log;
using namespace quarnel::backends;

PlatformServicesWrapper::PlatformServicesWrapper(Dependencies d)
    : games_(d.games),
      preferences_(d.preferences),
      contexts_(d.contexts),
      save_(std::move(d.save)),
      cover_(std::move(d.cover)),
      now_(std::move(d.now)),
      catalogue_(d.catalogue) {
  // The time is stored as decimal text because it is a 64-bit count. Text with trailing
  // characters, such as "12x", and negative numbers count as 0.
  const std::string stored = preferences_.GetString(PLAYED_TIME, "0");
  char* end = nullptr;
  const long long value = std::strtoll(stored.c_str(), &end, 10);
  playedMillis_ = end && *end == '\0' && value > 0 ? value : 0;
}

void PlatformServicesWrapper::InitServices() {
  if (isInit) return;
  isInit = true;
  games_.Configure(ServicesSettings::Instance().GamesConfig());
  // Signs in unasked on the first run, when the key is absent, or if the last sign-in answer was a
  // success. A stored 0 leaves signing in to an explicit Connect.
  if (!preferences_.HasKey(GP_CONNECTED) || preferences_.GetInt(GP_CONNECTED) == 1) Connect();
}

void PlatformServicesWrapper::Connect() {
  games_.Authenticate([this](bool success, std::string message) {
    if (!message.empty()) Log::Message(message);
    OnChangeLoginState.Invoke(success);
    preferences_.SetInt(GP_CONNECTED, success ? 1 : 0);
    Log::Message(std::string("User is connected:") + (success ? "True" : "False"));
    games_.LoadAchievements([this](ServiceStatus) {
      Log::Message("Achievements is loaded");
      isAchievementsLoaded = true;
    });
  });
}

void PlatformServicesWrapper::Disconnect() {
  games_.SignOut();
  OnChangeLoginState.Invoke(false);
}

void PlatformServicesWrapper::ShowAchievementsUI() {
  games_.ShowAchievementsUI();
}

// Looks the type up in the achievement table, whose value picks the call: 1 unlocks and ignores
// the argument, anything larger adds `value` steps. KillsTier1 (50) with value 3 adds three steps.
// Reports made while signed out are dropped, not queued.
void PlatformServicesWrapper::SetIncrementAchievement(EAchievementType type, int value) {
  const auto table = Achievements();
  const auto entry =
      std::find_if(table.begin(), table.end(), [type](const Achievement& a) { return a.type == type; });
  if (entry == table.end()) return;
  if (!games_.IsSignedIn()) {
    Log::Error("games service is not available: achievement report dropped");
    return;
  }
  if (entry->id.empty()) {
    Log::Error("achievement " + std::to_string(static_cast<int>(type)) +
               " has no identifier in the settings");
    return;
  }
  if (entry->value == 1)
    games_.Unlock(entry->id);
  else
    games_.Increment(entry->id, value, nullptr);
}

// Reading: checked at once, then at the end of every frame, until the player is signed in.
void PlatformServicesWrapper::LoadSaves() {
  // A second call does nothing, because load_ never returns to Idle.
  if (load_ != LoadState::Idle) return;
  load_ = LoadState::WaitingForSignIn;
  StepLoad();
}

// Cheap to call every frame: outside the waiting state, or while signed out, it returns at once.
void PlatformServicesWrapper::StepLoad() {
  if (load_ != LoadState::WaitingForSignIn || !games_.IsSignedIn()) return;
  client_ = games_.SavedGameClient();
  if (!client_) {
    Log::Error("There no saved game client");
    // Ends the load with cloudChecked_ still false, so SaveGameData goes on refusing writes.
    load_ = LoadState::Done;
    return;
  }
  Log::Message("Saved game client " + client_->Describe());
  // Set before the call: an answer delivered during it moves load_ on, and a later assignment here
  // would overwrite that.
  load_ = LoadState::Opening;
  client_->OpenWithAutomaticConflictResolution(
      QUARNELCLOUD, DataSource::CacheOrNetwork, ConflictStrategy::LongestPlayedTime,
      [this](ServiceStatus s, MetadataPtr m) { OnOpened(s, std::move(m)); });
}

void PlatformServicesWrapper::OnOpened(ServiceStatus status, MetadataPtr metadata) {
  if (status != ServiceStatus::Success || !metadata) {
    // A failed opening ends like a missing client: cloudChecked_ stays false and no write is
    // accepted.
    load_ = LoadState::Done;
    return;
  }
  Log::Message("Saved game opened");
  // Kept beyond the read, because Commit writes to this same opened game.
  _temp = std::move(metadata);
  load_ = LoadState::Reading;
  client_->ReadBinaryData(_temp,
                          [this](ServiceStatus s, std::vector<std::uint8_t> bytes) { OnRead(s, bytes); });
}

void PlatformServicesWrapper::OnRead(ServiceStatus status, const std::vector<std::uint8_t>& bytes) {
  load_ = LoadState::Done;
  Log::Message("@$$!%!%!%!% GAME DATA LOADED WITH RESULT: " + std::string(StatusName(status)));
  if (status != ServiceStatus::Success) return;  // unread: writes stay blocked
  // Set before decoding, so a copy that Decode rejects does not block writes; only a failed read
  // does.
  cloudChecked_ = true;
  std::string why;
  auto cloud = CloudCopy::Decode(bytes, catalogue_, why);
  if (!cloud) {
    Log::Warning("cloud copy not used: " + why);
    return;
  }
  // Kept even when the level check below turns the copy down, so a loaded copy alone does not mean
  // an offer; hasCloud marks that.
  LoadedCloudProgress = std::move(cloud);
  const int cloudLevel = LoadedCloudProgress->progress.level;
  Log::Message("Load " + std::to_string(cloudLevel));
  GlobalContext& global = *contexts_.global;
  // Only a strictly higher cloud level is offered: with the device at 5, a copy at 5 is passed
  // over and one at 6 is offered. A device without a level component gets the offer whatever the
  // copy's level.
  if (global.hasLevel() && global.level()->value >= cloudLevel) return;
  if (OnAvailableSaveFound) OnAvailableSaveFound();
  OnAvailableSaveFound = [] {};
  hasCloud = true;
}

// Writing: a request is noted now; the copy is built and committed at the end of a frame in which the
// records are settled (every mirror has run, no grant in flight), one commit at a time, so it always holds
// a state the device really had.
void PlatformServicesWrapper::SaveGameData() {
  // A refused request is forgotten, not postponed; a later call has to ask again.
  if (hasCloud || !games_.IsSignedIn() || !cloudChecked_) return;
  writeWanted_ = true;
}

void PlatformServicesWrapper::EndOfFrame() {
  StepLoad();
  // Several requests before this point merge into one commit. One made during a running commit
  // stays noted and goes out after the answer.
  if (writeWanted_ && !committing_ && SaveController::settled()) Commit();
}

// Takes the progress, played time, description and cover in one go, so they belong to the same
// moment.
void PlatformServicesWrapper::Commit() {
  // Cleared first, so that a request arriving from here on counts as new and leads to another
  // commit.
  writeWanted_ = false;
  std::vector<std::uint8_t> bytes = CloudCopy::Encode(CloudProgress(save_()));
  Log::Message("#@$!#!@#!@# SaveGame");
  StorePlayedTime();
  // The played time travels with the copy because the opening resolves conflicts in favour of the
  // longest played time.
  SavedGameUpdate update{playedMillis_, SavedGameDescription(now_()),
                         cover_ ? cover_() : std::vector<std::uint8_t>()};
  if (!client_) {
    Log::Error("#@$!#!@#!@# Error load " + std::string(StatusName(ServiceStatus::BadInputError)));
    return;
  }
  // Set before the call, so an answer given during it can clear the flag for good.
  committing_ = true;
  client_->CommitUpdate(_temp, std::move(update), std::move(bytes),
                        [this](ServiceStatus status, MetadataPtr next) {
                          // Cleared on failure too, otherwise no later commit could start. A
                          // failed write is not repeated by itself: _temp stays as it was and the
                          // next request tries again.
                          committing_ = false;
                          Log::Message("#@$!#!@#!@# OnSavedGameWritten");
                          if (status == ServiceStatus::Success) {
                            Log::Message("#@$!#!@#!@# OnSavedGameWrittenSuccess");
                            if (next) _temp = std::move(next);  // the next commit names the copy stored now
                          } else {
                            Log::Error("#@$!#!@#!@# Error load " + std::string(StatusName(status)));
                          }
                        });
}

void PlatformServicesWrapper::AddPlayTime(double realSeconds) {
  // The negated comparison also turns away NaN, which would otherwise poison the running sum.
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) return;
  unsavedSeconds_ += std::min(realSeconds, 1.0);  // a stalled frame is not play
  // Moves whole milliseconds to the total and carries the rest: a frame of 0.0167 s adds 16 ms and
  // leaves 0.0007 s, so short frames lose nothing to rounding.
  const auto whole = static_cast<std::int64_t>(unsavedSeconds_ * 1000);
  playedMillis_ += whole;
  unsavedSeconds_ -= static_cast<double>(whole) / 1000;
}

void PlatformServicesWrapper::StorePlayedTime() {
  preferences_.SetString(PLAYED_TIME, std::to_string(playedMillis_));
}

// Relies on SetCloudProgress having checked that a copy is loaded. The lists are assigned through
// their pointers, so the live save keeps its own list objects and takes over only the contents.
void PlatformServicesWrapper::OnCloudProgressApplied() {
  // The inventory's mirror keeps the saved weapons the content lacks from the live lists, and their hero
  // entries beyond the inventory: they must be the copy's, not this device's.
  const SaveController::Progress& copy = LoadedCloudProgress->progress;
  SaveController::Progress& live = save_().GameProgress;
  *live.allWeapons = *copy.allWeapons;
  *live.equiped = *copy.equiped;
  *live.charListOpen = *copy.charListOpen;
  // Never lowered: 3,600,000 ms here against 5,000,000 in the copy gives 5,000,000. A smaller
  // value could make the next commit lose a conflict decided by played time.
  if (_temp) playedMillis_ = std::max(playedMillis_, _temp->playedTime);
  StorePlayedTime();
}
