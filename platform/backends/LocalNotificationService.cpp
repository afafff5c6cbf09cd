/*
 * Schedules notifications in a list and moves them to a shown list once their time has come.
 * Nothing fires by itself: the owner has to call DeliverDue repeatedly, and it compares fire times
 * with the clock. Both lists and the next id are loaded at construction and rewritten after
 * changes, but channels are not stored, so they must be registered in each run before sending.
 */
#include "platform/backends/LocalNotificationService.h"

#include <algorithm>

#include "platform/backends/FileIo.h"
#include "platform/backends/JsonFields.h"
#include "platform/core/Log.h"

namespace quarnel::backends {

using json = Json;

namespace {

// Applies to each list separately. A full schedule refuses new entries, while a full shown list
// drops its oldest.
constexpr std::size_t kMaxKept = 64;

json ToJson(const LocalNotificationService::Entry& e) {
  const LocalDateTime& t = e.notification.fireTime;
  return {{"id", e.id},
          {"channel", e.channel},
          {"title", e.notification.title},
          {"text", e.notification.text},
          {"smallIcon", e.notification.smallIcon},
          {"largeIcon", e.notification.largeIcon},
          {"fire", {t.year, t.month, t.day, t.hour, t.minute, t.second}}};
}

// Can return false with the entry partly filled, so callers must discard it then. The six fire
// values are read in the order ToJson writes them, year to second.
bool FromJson(const json& j, LocalNotificationService::Entry& e) {
  if (!j.is_object() || !j.contains("fire") || !j["fire"].is_array() || j["fire"].size() != 6) return false;
  // Checked up front because get<int> throws on a string and silently truncates a fraction.
  for (const auto& part : j["fire"])
    if (!part.is_number_integer()) return false;
  e.id = Field(j, "id", 0);
  // A missing id falls back to 0 and is rejected here. The upper bound lets Load add 1 without
  // overflow.
  if (e.id <= 0 || e.id > (1 << 30)) return false;
  e.channel = Field(j, "channel", std::string());
  e.notification.title = Field(j, "title", std::string());
  e.notification.text = Field(j, "text", std::string());
  e.notification.smallIcon = Field(j, "smallIcon", std::string());
  e.notification.largeIcon = Field(j, "largeIcon", std::string());
  const json& f = j["fire"];
  e.notification.fireTime = {f[0].get<int>(), f[1].get<int>(), f[2].get<int>(),
                             f[3].get<int>(), f[4].get<int>(), f[5].get<int>()};
  return true;
}

void ReadList(const json& j, const char* key, std::vector<LocalNotificationService::Entry>& out) {
  if (!j.contains(key) || !j[key].is_array()) return;
  for (const auto& item : j[key]) {
    LocalNotificationService::Entry e;
    // One bad entry is skipped without losing the others.
    if (FromJson(item, e) && out.size() < kMaxKept) out.push_back(std::move(e));
  }
}

}  // namespace

LocalNotificationService::LocalNotificationService(const ILocalClock& clock, std::filesystem::path file)
    : clock_(clock), file_(std::move(file)) {
  Load();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  script_.Record("registerChannel", channel.id);
  channels_[channel.id] = channel;
}

int LocalNotificationService::Send(const std::string& channelId, const Notification& notification) {
  script_.Record("send", channelId + ", " + notification.text + ", " + Format(notification.fireTime));
  if (!channels_.count(channelId)) {
    Log::Error("notifications: channel \"" + channelId + "\" is not registered");
    return -1;
  }
  // Refusing before the id is taken leaves no gap in the numbering.
  if (scheduled_.size() >= kMaxKept) return -1;
  const int id = nextId_++;
  scheduled_.push_back({id, channelId, notification});
  Store();
  return id;
}

void LocalNotificationService::Cancel(int id) {
  script_.Record("cancel", std::to_string(id));
  std::erase_if(scheduled_, [id](const Entry& e) { return e.id == id; });
  std::erase_if(shown_, [id](const Entry& e) { return e.id == id; });
  Store();
}

void LocalNotificationService::CancelAll() {
  script_.Record("cancelAll");
  scheduled_.clear();
  shown_.clear();
  Store();
}

void LocalNotificationService::DeliverDue() {
  if (scheduled_.empty()) return;
  const std::time_t now = clock_.Now();
  // Future entries move to the front and stay; one due exactly now counts as due. Stability makes
  // due entries fire in the order they were scheduled, not by fire time.
  auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const Entry& e) {
    return ToInstant(e.notification.fireTime) > now;
  });
  if (due == scheduled_.end()) return;
  // Due entries leave the schedule before any callback runs, so a callback may send or cancel
  // without disturbing this loop.
  std::vector<Entry> fired(std::make_move_iterator(due), std::make_move_iterator(scheduled_.end()));
  scheduled_.erase(due, scheduled_.end());
  for (Entry& e : fired) {
    if (shown_.size() >= kMaxKept) shown_.erase(shown_.begin());
    shown_.push_back(e);
    if (onShown_) onShown_(e);
  }
  Store();
}

void LocalNotificationService::Load() {
  if (file_.empty()) return;
  const auto bytes = ReadFileBytes(file_, 1u << 20);
  if (!bytes) return;
  const json j = ParseFileJson(*bytes, file_.string());
  if (!j.is_object()) {
    Log::Warning("notifications: " + file_.string() + " is damaged; nothing is scheduled");
    return;
  }
  nextId_ = std::clamp(Field(j, "nextId", 1), 1, 1 << 30);
  ReadList(j, "scheduled", scheduled_);
  ReadList(j, "shown", shown_);
  // Ids must stay unique even if the stored counter lags behind: a counter of 3 with a loaded id
  // of 7 becomes 8.
  for (const Entry& e : scheduled_) nextId_ = std::max(nextId_, e.id + 1);
  for (const Entry& e : shown_) nextId_ = std::max(nextId_, e.id + 1);
}

void LocalNotificationService::Store() const {
  if (file_.empty()) return;
  json j = {{"nextId", nextId_}, {"scheduled", json::array()}, {"shown", json::array()}};
  for (const Entry& e : scheduled_) j["scheduled"].push_back(ToJson(e));
  for (const Entry& e : shown_) j["shown"].push_back(ToJson(e));
  WriteFileAtomically(file_, j.dump(2));
}

}  // namespace quarnel::backends
