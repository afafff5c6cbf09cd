/*
 * Keeps the callback log that Recorder components write to and tells the type registry which
 * members content may set by name, so tests must register the types before loading a template that
 * uses them.
 */
#include "tests/engine/TestTypes.h"

#include "platform/engine/TypeRegistry.h"

namespace quarnel::testing {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Recorder::Note(const char* callback) {
  Calls().push_back(name() + ":" + callback);
  // The log entry comes first, so callbacks set off by the action are listed after the one that
  // ran it.
  if (action && actionOn == callback) action(*this);
}

void RegisterTestTypes() {
  auto& types = TypeRegistry::global();
  // Only actionOn can be set from content; action and recordFixed are set in code.
  types.Register<Recorder>("Recorder").Field("actionOn", &Recorder::actionOn);
  types.Register<Stats>("Stats").Field("level", &Stats::level).Field("label", &Stats::label);
  types.Register<Sample>("Sample")
      .Field("flag", &Sample::flag)
      .Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("precise", &Sample::precise)
      .Field("title", &Sample::title)
      .Field("offset", &Sample::offset)
      .Field("turn", &Sample::turn)
      .Field("tint", &Sample::tint)
      .Field("values", &Sample::values)
      .Field("stats", &Sample::stats)
      .Field("history", &Sample::history)
      .Field("target", &Sample::target)
      .Field("other", &Sample::other)
      .Field("peer", &Sample::peer)
      .Field("points", &Sample::points)
      .Field("config", &Sample::config);
  types.Register<SampleConfig>("SampleConfig")
      .Field("waves", &SampleConfig::waves)
      .Field("enemies", &SampleConfig::enemies)
      .Field("delay", &SampleConfig::delay);
}

}  // namespace quarnel::testing
