#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/backends/LocalGamesService.h"
#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "runtime/save/SaveRepair.h"
#include "services/PlatformServicesWrapper.h"
#include "services/ServicesSettings.h"
#include "services/ServicesWrapper.h"
#include "tests/backends/TempFolder.h"
#include "tests/support/FixtureContent.h"

// Settings with an identifier for every achievement ("id<type>") and the service's targets.
inline ServicesSettings TestSettings() {
  ServicesSettings settings;
  const int targets[ServicesSettings::kAchievementTypes] = {50, 200, 500, 1, 2, 3, 1};
  for (int type = 0; type < ServicesSettings::kAchievementTypes; ++type)
    settings.achievements[type] = {"id" + std::to_string(type), targets[type]};
  settings.adsGameId = "test-game";
  return settings;
}

// Weapon 3 belongs to hero 1, weapon 0 to hero 0; the current content while it lives.
struct WeaponCatalogue {
  WeaponCatalogue() {
    content.Put(SCRWeapons::Parse(
        R"({"kind":"config","type":"SCRWeapons","fields":{"_weapons":[)"
        R"({"weapons":[{"kind":"shoot","speedBullet":10,"objPath":"Gun","id":0,"type":0,"rarity":0}]},)"
        R"({"weapons":[{"kind":"shoot","speedBullet":10,"objPath":"Gun","id":3,"type":1,"rarity":1}]}]}})",
        "test weapons"));
  }
  quarnel::testing::FixtureContent content;
};

// Captures the log lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = quarnel::Log::Subscribe([this](std::string_view message, std::string_view, quarnel::LogType) {
      lines.emplace_back(message);
    });
  }
  ~LogCapture() { quarnel::Log::Unsubscribe(id_); }
  bool Has(std::string_view text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  std::uint64_t id_ = 0;
};

// One device: its preferences, save, contexts and games service, over a cloud folder that devices may
// share. Frame() pumps the answers, then runs the wrapper's end of frame.
class Device {
 public:
  Device(const std::filesystem::path& folder, const std::filesystem::path& cloud)
      : preferences(std::filesystem::path()),
        games(queue, folder / "services", cloud, [this] { return ++clockMillis; }) {
    contexts.global->SetLevel(1, 0);
  }

  std::unique_ptr<PlatformServicesWrapper> MakeWrapper() {
    return std::make_unique<PlatformServicesWrapper>(PlatformServicesWrapper::Dependencies{
        games, preferences, *world, [this]() -> SaveController& { return save; },
        [] {
          return std::vector<std::uint8_t>{1, 2, 3};
        },
        [] { return quarnel::backends::LocalDateTime{2026, 3, 5, 12, 0, 0}; }, catalogue});
  }

  void Frame(PlatformServicesWrapper& wrapper, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      queue.Pump();
      wrapper.EndOfFrame();
    }
  }

  std::int64_t clockMillis = 1000;
  quarnel::backends::ResultQueue queue;
  quarnel::Preferences preferences;
  quarnel::backends::LocalGamesService games;
  Contexts contexts;
  // The entity world the wrapper applies a copy to: the device's own, or the game's shared one.
  Contexts* world = &contexts;
  SaveController save;
  SaveCatalogue catalogue{[](int id) { return id >= 0 && id < 10; }, 3};
};

// The text of the saved game's copy on the device's cloud, empty when there is none.
inline std::string StoredCloudCopy(Device& device) {
  auto copies = device.games.savedGames().Copies(PlatformServicesWrapper::QUARNELCLOUD);
  if (copies.empty()) return "";
  std::vector<std::uint8_t> data;
  device.games.savedGames().Read(copies.front(), data);
  return std::string(data.begin(), data.end());
}

class ServicesTest : public testing::Test {
 protected:
  void SetUp() override { ServicesSettings::Set(TestSettings()); }
  void TearDown() override { ServicesWrapper::Reset(); }

  TempFolder folder;
};
