#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/backends/BackendScript.h"
#include "platform/backends/NotificationService.h"

namespace quarnel::backends {

// Local notifications of a desktop: the scheduled and shown lists are kept in `<services>/notifications.json`
// (so what one run left scheduled is still there at the next start), and DeliverDue, called at the pump,
// shows those whose local fire time the clock has reached, converted with the zone's rules at that moment.
class LocalNotificationService final : public INotificationService {
 public:
  struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
  };

  // file empty: nothing is stored. The clock must outlive the service.
  LocalNotificationService(const ILocalClock& clock, std::filesystem::path file);

  BackendScript& script() { return script_; }
  // Called for each notification when it is shown (the desktop logs it).
  void SetShowListener(std::function<void(const Entry&)> listener) { onShown_ = std::move(listener); }
  const std::vector<Entry>& scheduled() const { return scheduled_; }
  const std::vector<Entry>& shown() const { return shown_; }

  void RegisterChannel(const NotificationChannel& channel) override;
  int Send(const std::string& channelId, const Notification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  void DeliverDue();

 private:
  void Load();
  void Store() const;

  const ILocalClock& clock_;
  std::filesystem::path file_;
  BackendScript script_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> scheduled_;
  std::vector<Entry> shown_;
  int nextId_ = 1;
  std::function<void(const Entry&)> onShown_;
};

}  // namespace quarnel::backends
