/*
 * Turns analytics calls into JSON lines, kept in memory and appended to a file if there is one.
 * Only readiness goes through the result queue; events are written at once, whether or not the
 * sink is initialized.
 */
#include "platform/backends/LocalAnalyticsSink.h"

#include "platform/engine/Json.h"

#include "platform/backends/FileIo.h"

namespace quarnel::backends {

using json = Json;

void LocalAnalyticsSink::Initialize() {
  script_.Record("initialize");
  const ScriptedOutcome outcome = script_.Next("initialize");
  if (outcome.status != ServiceStatus::Success) return;
  // The action shares ownership of the flag instead of capturing the sink, so it can still run
  // after the sink is gone.
  queue_.Post([initialized = initialized_] { *initialized = true; }, outcome.delayFrames);
}

void LocalAnalyticsSink::ActivateApp() {
  script_.Record("activateApp");
  ++activations_;
  Write(json{{"activation", activations_}}.dump());
}

void LocalAnalyticsSink::LogEvent(const std::string& name, std::optional<float> value,
                                  const AnalyticsParameters& parameters) {
  script_.Record("logEvent", name);
  json line = {{"event", name}, {"parameters", json::object()}};
  if (value) line["value"] = *value;
  for (const auto& [key, parameter] : parameters)
    std::visit([&line, &key](const auto& v) { line["parameters"][key] = v; }, parameter);
  // With the default handler, dump throws on invalid UTF-8; this one substitutes a replacement
  // character.
  Write(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void LocalAnalyticsSink::Write(std::string line) {
  // The append comes first because the next line moves the text away.
  if (!file_.empty()) AppendLine(file_, line);
  lines_.push_back(std::move(line));
}

}  // namespace quarnel::backends
