/*
 * Writes log messages to stderr and passes them on to subscribed listeners. The public helpers all
 * end in Write, which walks the subscriber list in one shared state. While that walk runs, new
 * subscribers wait in a second list and removed ones are only marked, so the list neither
 * reallocates nor shifts under the loop; both changes are applied once it ends.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

// A removed entry keeps its listener until the walk is over, because a listener may unsubscribe
// itself and must not be destroyed while it runs.
struct Subscriber {
  std::uint64_t id;
  Log::Listener listener;
  bool removed = false;
};

struct LogState {
  std::vector<Subscriber> subscribers;
  std::vector<Subscriber> joining;  // subscribed while the listeners are being called
  std::uint64_t nextId = 1;
  bool stderrSink = true;
  bool writing = false;  // a listener that logs must not recurse forever
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* Log::TypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
    case LogType::Assert:
      return "Assert";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogState& s = state();
  if (s.stderrSink) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty())
      std::fprintf(stderr, "  at %.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
  }
  // Set when a listener logs: the nested message has reached stderr if the sink is on, and goes no
  // further.
  if (s.writing) return;
  s.writing = true;
  // A listener may subscribe or unsubscribe while being called: the list keeps still until the walk ends
  // (no copy, so a message costs no allocation).
  for (const Subscriber& sub : s.subscribers) {
    // A listener that an earlier one has just unsubscribed is not called for this message any
    // more.
    if (sub.removed) continue;
    try {
      sub.listener(message, stackTrace, type);
    } catch (const std::exception& e) {
      // Printed directly, whatever the sink setting; a call to Write here would not reach the
      // listeners anyway.
      std::fprintf(stderr, "[Exception] in a log listener: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "[Exception] in a log listener\n");
    }
  }
  s.writing = false;
  std::erase_if(s.subscribers, [](const Subscriber& sub) { return sub.removed; });
  // Joining only now, a listener subscribed during message A first hears message B.
  for (Subscriber& sub : s.joining) s.subscribers.push_back(std::move(sub));
  s.joining.clear();
}

void Log::Message(std::string_view message) {
  Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
  Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogType::Error, message);
}

void Log::Exception(const std::exception& e, std::string_view where) {
  Write(LogType::Exception, e.what(), where);
}

void Log::Assert(bool condition, std::string_view message) {
  if (!condition) Write(LogType::Assert, message);
}

std::uint64_t Log::Subscribe(Listener listener) {
  LogState& s = state();
  // Ids start at 1 and are not reused, so a stale id cannot remove a later subscriber.
  const std::uint64_t id = s.nextId++;
  (s.writing ? s.joining : s.subscribers).push_back({id, std::move(listener)});
  return id;
}

void Log::Unsubscribe(std::uint64_t id) {
  LogState& s = state();
  // The walk does not touch this list, so a waiting entry can be erased at once. An unknown id
  // matches nothing in either list.
  std::erase_if(s.joining, [id](const Subscriber& sub) { return sub.id == id; });
  for (Subscriber& sub : s.subscribers)
    if (sub.id == id) sub.removed = true;
  // During a walk the entry is only marked; the walk's end drops it.
  if (!s.writing) std::erase_if(s.subscribers, [](const Subscriber& sub) { return sub.removed; });
}

void Log::SetStderrSink(bool on) {
  state().stderrSink = on;
}

}  // namespace quarnel
