#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace quarnel {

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

  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  static std::uint64_t Subscribe(Listener listener);
  static void Unsubscribe(std::uint64_t id);
  static void SetStderrSink(bool on);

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
