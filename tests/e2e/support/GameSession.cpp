#include "tests/e2e/support/GameSession.h"

#include "data/ContextsRoot.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/Preferences.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsProviderWrapper.h"
#include "services/AdsWrapper.h"
#include "services/DesktopServices.h"
#include "services/NotificationWrapper.h"
#include "services/RegisterGame.h"
#include "services/ServicesWrapper.h"
#include "tests/support/SourceDir.h"

namespace quarnel::e2e {
namespace {

testing::HarnessOptions HarnessFor(const SessionOptions& options) {
  testing::HarnessOptions out;
  out.contentDir = testing::SourceDir() / "content";
  out.dataDir = options.dataDir;
  out.frameDelta = options.frameDelta;
  out.seed = options.seed;
  return out;
}

// What one engine's game leaves in the process: the shared contexts, tweens and the service
// wrappers, which hold on to the engine's back-ends (the content catalogue goes with the engine).
void ClearProcessState() {
  NotificationWrapper::Reset();
  ServicesWrapper::Reset();
  AdsWrapper::Reset();
  AdsProviderWrapper::Reset();
  TweenManager::global().KillAll();
  Contexts::sharedInstance().Reset();
}

}  // namespace

GameSession::GameSession(SessionOptions options)
    : drawn_(options.drawn), harness_(std::make_unique<testing::EngineHarness>(HarnessFor(options))) {
  RegisterGame();
  Install();
}

GameSession::~GameSession() {
  engine().Quit();
  engine().preferences().Flush();
  // The engine's trees let go of their entities before the shared contexts are emptied.
  harness_.reset();
  ClearProcessState();
}

void GameSession::Install() {
  ClearProcessState();
  const int width = static_cast<int>(kScreenWidth), height = static_cast<int>(kScreenHeight);
  auto& render = render::RenderWorld::Of(engine());
  try {
    render.Install(engine(), {drawn_ ? render::DisplayMode::Headless : render::DisplayMode::None, width,
                              height, false, false, "e2e"});
  } catch (const Error&) {  // no GL context here: nothing is drawn
    render.Install(engine(), {render::DisplayMode::None, width, height});
  }
  ui::UiSystem::Install(engine());
  ui::UiSystem::Of(engine()).SetScreenSize({kScreenWidth, kScreenHeight});
  audio::AudioWorld::Of(engine()).Install(engine());
  InstallDesktopServices(engine(), {});
}

bool GameSession::OpenMenu() {
  return harness_->LoadScene("MainMenu");
}

void GameSession::Restart() {
  engine().Quit();
  engine().preferences().Flush();
  harness_->RestartEngine();
  Install();
}

namespace {
std::string RecordKey(const std::string& slot) {
  return "SaveController+Progress+" + slot;
}
}  // namespace

std::string GameSession::StoredRecord(const std::string& slot) {
  return engine().preferences().GetString(RecordKey(slot));
}

void GameSession::StoreRecord(const std::string& slot, std::string text) {
  engine().preferences().SetString(RecordKey(slot), std::move(text));
}

}  // namespace quarnel::e2e
