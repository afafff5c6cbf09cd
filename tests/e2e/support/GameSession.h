#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/EngineHarness.h"

namespace quarnel::e2e {

struct SessionOptions {
  std::uint32_t seed = 1;
  double frameDelta = 1.0 / 30.0;  // real seconds per frame
  std::filesystem::path dataDir;   // empty: a fresh temporary folder
  bool drawn = false;  // frames drawn through headless GL (when the machine has it) to be captured
};

// The whole game headless over the shipped content, as the application builds it: every area registered,
// no GL unless asked, the interface at 1280x720, the desktop services, a fixed clock. Starts in no scene.
class GameSession {
 public:
  static constexpr float kScreenWidth = 1280;
  static constexpr float kScreenHeight = 720;

  explicit GameSession(SessionOptions options = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  testing::EngineHarness& harness() { return *harness_; }
  Engine& engine() { return harness_->engine(); }

  // Loads the menu the way the application starts.
  bool OpenMenu();
  // A new engine over the same data folder: the game quits (its preferences flushed) and starts again.
  void Restart();

  // The stored text of a save record ("GameProgress", ...), as the preference store holds it.
  std::string StoredRecord(const std::string& slot);
  // Replaces it (written to the store when the game quits).
  void StoreRecord(const std::string& slot, std::string text);

 private:
  void Install();

  bool drawn_;
  std::unique_ptr<testing::EngineHarness> harness_;
};

}  // namespace quarnel::e2e
