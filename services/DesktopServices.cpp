/*
 * Installs local back-ends and connects their video, achievement and notification hooks to desktop
 * windows and the log.
 */
#include "services/DesktopServices.h"

#include <memory>

#include "platform/core/Log.h"
#include "services/AchievementsWindow.h"
#include "services/DefaultServices.h"
#include "services/ServicesSettings.h"
#include "services/VideoOverlay.h"

void InstallDesktopServices(quarnel::Engine& engine, const std::filesystem::path& cloudDir) {
  auto& backends = InstallBackends(engine, cloudDir);
  // Static because the video service is given a bare pointer, so the presenter has to outlive this
  // call.
  static std::unique_ptr<VideoOverlayPresenter> presenter;
  presenter = std::make_unique<VideoOverlayPresenter>(ServicesSettings::Instance().videoSeconds);
  backends.videos().SetPresenter(presenter.get());
  auto& games = backends.games();
  // The list is fetched when the screen opens, so it shows the achievements as they are then.
  games.SetAchievementsScreen([&games] { AchievementsWindow::Open(games.Achievements()); });
  backends.notifications().SetShowListener([](const quarnel::backends::LocalNotificationService::Entry& e) {
    quarnel::Log::Message("Notification: " + e.notification.title + ": " + e.notification.text);
  });
  quarnel::Log::Message("Saved games are kept in " + backends.paths().cloudDir.string());
}
