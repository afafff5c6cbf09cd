#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace quarnel {

// How bad a log message is; the console and the stderr sink show it with the message.
enum class LogType { Log, Warning, Error, Exception, Assert };

// The debug log. Every message goes to each subscriber as (message, stack trace or empty, type);
// the stderr sink is on unless switched off (tests that check output switch it off).
class Log {
 public:
  using Listener = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

  static void Message(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // The exception's text; the stack trace names where it was caught.
  static void Exception(const std::exception& e, std::string_view where = {});
  // Logs only when the condition is false.
  static void Assert(bool condition, std::string_view message);

  // What the calls above come down to. Main thread only (no lock). A message logged by a listener goes
  // to stderr only, not round the listeners again; a listener that throws is reported and skipped.
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Returns the id Unsubscribe takes. Listeners may subscribe and unsubscribe while being called; a new
  // one hears from the next message on.
  static std::uint64_t Subscribe(Listener listener);
  static void Unsubscribe(std::uint64_t id);
  static void SetStderrSink(bool on);

  // "Log", "Warning", "Error", "Exception" or "Assert".
  static const char* TypeName(LogType type);
};

// The exception barrier: runs f, logs any exception with `where` and returns false instead of throwing.
template <class F>
bool Guarded(std::string_view where, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, where);
  } catch (...) {
    Log::Write(LogType::Exception, "unknown exception", where);
  }
  return false;
}

}  // namespace quarnel
