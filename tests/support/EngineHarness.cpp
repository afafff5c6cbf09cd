/*
 * Runs an Engine for tests on a hand-driven clock, over content and data folders that are either
 * the caller's or temporary ones. Construction prepares the folders, the log capture and the
 * random seed before the engine starts, and destruction takes them down after the engine has gone.
 * Tests queue input and then call Step, on which the scene loading and waiting helpers are also
 * built.
 */
#include "tests/support/EngineHarness.h"

#include <fstream>
#include <random>

#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace quarnel::testing {
namespace fs = std::filesystem;
namespace {

// create_directory returns false when the name already exists, so a folder is accepted only if
// this call made it; otherwise another random name is tried, up to 100 times.
fs::path MakeTempDir(const char* kind) {
  static std::mt19937_64 names{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path dir =
        fs::temp_directory_path() / ("quarnel-" + std::string(kind) + "-" + std::to_string(names()));
    std::error_code ec;
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw Error("Cannot create a temporary folder", "Check that the temporary folder is writable.");
}

}  // namespace

EngineHarness::EngineHarness(HarnessOptions options) : frameDelta_(options.frameDelta) {
  contentDir_ = options.contentDir;
  // Only folders made here are recorded as owned, so a folder passed in by the caller survives the
  // destructor.
  if (contentDir_.empty()) ownedDirs_.push_back(contentDir_ = MakeTempDir("content"));
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) ownedDirs_.push_back(dataDir_ = MakeTempDir("data"));
  Log::SetStderrSink(false);
  // Subscribed before the engine is built, so messages from its start-up are captured as well.
  logSubscription_ = Log::Subscribe([this](std::string_view message, std::string_view trace, LogType type) {
    log_.push_back({std::string(message), std::string(trace), type});
  });
  // Seeded before the engine starts, so random draws during start-up repeat too. RestartEngine
  // alone does not seed again.
  Random::global().Seed(options.seed);
  RestartEngine();
}

void EngineHarness::RestartEngine() {
  // The old engine is destroyed first, so that two never exist over the same folders; assigning
  // the new one directly would build it while the old still lived. The clock and the captured log
  // carry on across the restart.
  engine_.reset();
  EngineOptions engineOptions;
  engineOptions.contentDir = contentDir_;
  engineOptions.dataDir = dataDir_;
  engineOptions.clock = &clock_;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
}

EngineHarness::~EngineHarness() {
  // The engine goes while the log is still captured and its folders still exist. Removal errors
  // are swallowed through ec, because a destructor must not throw.
  engine_.reset();
  Log::Unsubscribe(logSubscription_);
  Log::SetStderrSink(true);
  for (const fs::path& dir : ownedDirs_) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

void EngineHarness::WriteContent(const std::string& relativePath, std::string_view text) {
  const fs::path file = contentDir_ / relativePath;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw Error("Cannot write content file " + file.string());
}

void EngineHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    for (Key key : releaseNextFrame_) engine_->input().QueueKeyUp(key);
    releaseNextFrame_.clear();
    // Time moves before the frame runs, so the frame already sees the new time; at the default
    // delta, 60 steps advance one second.
    clock_.Advance(frameDelta_);
    engine_->RunFrame();
  }
}

void EngineHarness::StepFixed() {
  engine_->RunFixedStep();
}

bool EngineHarness::StepUntilDone(const AsyncOperation& operation, int maxFrames) {
  // The operation is checked before each step, so one that is already finished costs no frame, and
  // a failed one ends the wait early.
  for (int i = 0; i < maxFrames && !operation.isDone() && !operation.failed(); ++i) Step();
  return operation.isDone();
}

bool EngineHarness::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = engine_->scenes().LoadSceneAsync(name, mode);
  // Uses the default limit of 100 frames, so a load that needs longer also returns false.
  return StepUntilDone(*op);
}

// Input is only queued here; it takes a later Step to run the frame that handles it.
void EngineHarness::PressKey(Key key) {
  engine_->input().QueueKeyDown(key);
}
void EngineHarness::ReleaseKey(Key key) {
  engine_->input().QueueKeyUp(key);
}

void EngineHarness::TapKey(Key key) {
  engine_->input().QueueKeyDown(key);
  releaseNextFrame_.push_back(key);
}

void EngineHarness::PointerDown(int id, Vector2 position) {
  engine_->input().QueuePointerDown(id, position);
}
void EngineHarness::PointerMove(int id, Vector2 position) {
  engine_->input().QueuePointerMove(id, position);
}
void EngineHarness::PointerUp(int id, Vector2 position) {
  engine_->input().QueuePointerUp(id, position);
}

std::vector<LoggedMessage> EngineHarness::LogOf(LogType type) const {
  // Returns copies, which stay valid after ClearLog or further messages, unlike references into
  // log().
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : log_)
    if (m.type == type) out.push_back(m);
  return out;
}

bool EngineHarness::Logged(LogType type, std::string_view text) const {
  // The text may stand anywhere in the message, with case respected; an empty text matches any
  // message of that type.
  for (const LoggedMessage& m : log_)
    if (m.type == type && m.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace quarnel::testing
