#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace quarnel {

// What a routine waits for: `co_await NextFrame{}`, `co_await WaitSeconds{0.1f}` (scaled time),
// `co_await WaitRealSeconds{0.02f}`, `co_await WaitUntil{[&] { return ready; }}`,
// `co_await Child()` (a nested routine, whose first step runs at once),
// `co_await operation` (a std::shared_ptr<AsyncOperation>, until it is done or failed).
// Every wait lasts at least until the next frame.
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

// A C++20 coroutine stepped by its owner. Nothing runs at creation: the first Step() runs the first
// step at once (a behaviour's StartRoutine does that), later Step() calls resume only when the wait is over.
// An exception thrown inside ends the routine and comes out of the Step() or Resume() that ran it.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Finished, stopped, or empty.
  bool done() const;
  // Resumes when the current wait is over; true while the routine has more to do.
  bool Step();
  // Resumes one step whatever it waits for (plain enumerator use); true while it has more to do.
  bool Resume();
  // Ends the routine; locals are destroyed. Safe from inside the routine itself.
  void Stop();

 private:
  void Destroy();
  bool ResumeNow();

  Handle handle_;
};

// The coroutine machinery: which wait the routine is in and since when. Not for game code.
struct Routine::promise_type {
  enum class Wait { None, Frame, Scaled, Real, Until, Child, Operation };

  Wait wait = Wait::None;
  std::int64_t frame = 0;  // the frame the wait began in
  double until = 0;
  const std::function<bool()>* predicate = nullptr;
  Routine* child = nullptr;
  const AsyncOperation* operation = nullptr;
  bool running = false;
  bool stopRequested = false;
  std::exception_ptr exception;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }

  struct Awaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    Routine child;
    promise_type* parent;
    bool await_ready();
    void await_suspend(Handle) noexcept { parent->Begin(Wait::Child)->child = &child; }
    void await_resume() const noexcept {}
  };
  struct UntilAwaiter {
    std::function<bool()> predicate;
    promise_type* parent;
    bool await_ready() const { return false; }
    void await_suspend(Handle) noexcept { parent->Begin(Wait::Until)->predicate = &predicate; }
    void await_resume() const noexcept {}
  };
  struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    promise_type* parent;
    bool await_ready() const { return false; }
    void await_suspend(Handle) noexcept { parent->Begin(Wait::Operation)->operation = operation.get(); }
    void await_resume() const noexcept {}
  };

  Awaiter await_transform(NextFrame);
  Awaiter await_transform(WaitSeconds w);
  Awaiter await_transform(WaitRealSeconds w);
  UntilAwaiter await_transform(WaitUntil w) { return {std::move(w.predicate), this}; }
  ChildAwaiter await_transform(Routine child) { return {std::move(child), this}; }
  OperationAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) {
    return {std::move(operation), this};
  }
  template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op> OperationAwaiter
  await_transform(std::shared_ptr<Op> operation) {
    return {std::move(operation), this};
  }

  promise_type* Begin(Wait kind);
  bool WaitOver() const;
};

// Routines that belong to owners (behaviours), resumed once per frame in start order.
class RoutineScheduler {
 public:
  using Id = std::uint64_t;

  RoutineScheduler();
  ~RoutineScheduler();

  // Runs the first step at once, behind the exception barrier; 0 when it finished in that step.
  // where names the routine in the log when it throws.
  Id Start(const void* owner, Routine routine, std::string where = "routine");
  // Stop ends routines at once (their locals are destroyed); callable from inside a routine. An unknown
  // or finished id is ignored.
  void Stop(Id id);
  void StopOwner(const void* owner);
  void StopAll();
  // Steps every routine whose wait is over; routines started during the pass wait for the next one.
  void ResumeAll();
  // Routines not yet finished or stopped.
  std::size_t count() const;

 private:
  struct Entry;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  Id nextId_ = 1;
  int depth_ = 0;  // routine steps under way; entries are only freed outside them
};

}  // namespace quarnel
