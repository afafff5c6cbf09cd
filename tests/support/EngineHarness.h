#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"

namespace quarnel::testing {

struct HarnessOptions {
  // Empty: a fresh temporary folder that WriteContent fills (removed with the harness).
  std::filesystem::path contentDir;
  // Empty: a fresh temporary folder (removed with the harness).
  std::filesystem::path dataDir;
  double frameDelta = 1.0 / 60.0;  // real seconds per frame
  std::uint32_t seed = 1;          // for Random::global()
};

// A log message seen by the harness.
struct LoggedMessage {
  std::string message;
  std::string stackTrace;
  LogType type;
};

// The engine headless with a fixed clock: every Step advances real time by the frame delta and runs one
// frame. Captures the log (the stderr sink is off while it lives).
class EngineHarness {
 public:
  explicit EngineHarness(HarnessOptions options = {});
  ~EngineHarness();

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return clock_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // A new engine over the same content and data folders (settings and stored preferences are read again).
  void RestartEngine();

  // Writes a content file (path relative to the content folder, with its extension).
  void WriteContent(const std::string& relativePath, std::string_view text);

  void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
  void Step(int frames = 1);
  // Runs one fixed step alone, outside a frame.
  void StepFixed();
  // Steps until the operation is done or failed; false when it did not finish within maxFrames.
  bool StepUntilDone(const AsyncOperation& operation, int maxFrames = 100);
  // Loads a scene and steps until it is loaded; false when it failed.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  // Input for the next frame.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Down, then up in the following frame.
  void TapKey(Key key);
  void PointerDown(int id, Vector2 position);
  void PointerMove(int id, Vector2 position);
  void PointerUp(int id, Vector2 position);

  void Pause(bool paused) { engine_->SendApplicationPause(paused); }
  void Focus(bool focused) { engine_->SendApplicationFocus(focused); }
  void Quit() { engine_->Quit(); }

  const std::vector<LoggedMessage>& log() const { return log_; }
  // Messages of one type, and whether any contains the text.
  std::vector<LoggedMessage> LogOf(LogType type) const;
  bool Logged(LogType type, std::string_view text) const;
  void ClearLog() { log_.clear(); }

 private:
  std::filesystem::path contentDir_;
  std::filesystem::path dataDir_;
  std::vector<std::filesystem::path> ownedDirs_;
  double frameDelta_;
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  std::uint64_t logSubscription_ = 0;
  std::vector<LoggedMessage> log_;
  std::vector<Key> releaseNextFrame_;
};

}  // namespace quarnel::testing
