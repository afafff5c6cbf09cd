/*
 * Reads the daily task configuration into typed lists and sums points over it. Load fetches the
 * text and Parse checks the entries while building the result; Instance later serves it from the
 * current content catalogue. A task and its progress entry, like a reward and its taken mark, are
 * matched by position alone, so the order in the file matters.
 */
#include "meta/dailies/SCRDailyTasks.h"

#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

std::shared_ptr<SCRDailyTasks> SCRDailyTasks::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRDailyTasks& SCRDailyTasks::Instance() {
  return ContentCatalogue::current().Get<SCRDailyTasks>();
}

std::shared_ptr<SCRDailyTasks> SCRDailyTasks::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRDailyTasks");
  const ConfigReader root(file, "daily tasks", fields);
  auto result = std::make_shared<SCRDailyTasks>();
  const Json& tasks = root.Array("tasks");
  const Json& rewards = root.Array("rewards");
  root.Close();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const ConfigReader in(file, "task " + std::to_string(i), tasks[i]);
    DailyTaskItem task;
    task.value = in.Int("value", 1);
    task.observeValue = in.Int("observeValue", 0);
    task.description = in.String("description");
    task.rewardValue = in.Int("rewardValue", 0);
    in.Close();
    if (task.value < 1) in.Fail("\"value\" must be 1 or more");
    // ObserveKinds also sizes the observer array of DailyTaskSystem. The message spells the range
    // out, so it has to follow if the count changes.
    if (task.observeValue < 0 || task.observeValue >= ObserveKinds)
      in.Fail("\"observeValue\" must be 0 to 4");
    if (task.rewardValue < 0) in.Fail("\"rewardValue\" must be 0 or more");
    result->tasks.push_back(std::move(task));
  }
  for (std::size_t j = 0; j < rewards.size(); ++j) {
    const ConfigReader in(file, "reward " + std::to_string(j), rewards[j]);
    RewardValue reward;
    reward.needPoint = in.Int("needPoint", 0);
    reward.typeReward = in.Int("typeReward", 0);
    reward.sprite = in.String("sprite");
    in.Close();
    // typeReward goes unchecked, since an unlisted kind is simply a reward that gives nothing.
    if (reward.needPoint < 0) in.Fail("\"needPoint\" must be 0 or more");
    result->rewards.push_back(std::move(reward));
  }
  return result;
}

int SCRDailyTasks::TotalValue() const {
  int total = 0;
  for (const DailyTaskItem& task : tasks) total += task.rewardValue;
  return total;
}

int SCRDailyTasks::CurrentValue(const std::vector<DailyObj>& dailies) const {
  int points = 0;
  // The shorter list sets the limit. With task points 10, 20 and 30 and the first and last
  // claimed, the result is 40; unclaimed progress adds nothing.
  for (std::size_t i = 0; i < tasks.size() && i < dailies.size(); ++i)
    if (dailies[i].taken) points += tasks[i].rewardValue;
  return points;
}
