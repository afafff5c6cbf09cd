/*
 * Runs coroutines step by step and keeps a list of them for owners. A co_await records in the
 * promise what is waited for and the current frame; Step() asks WaitOver() and, once the wait has
 * ended, ResumeNow() runs the body to its next suspension. The scheduler steps a routine once in
 * Start() and then once per ResumeAll() pass. Entries stopped during a step stay in the list until
 * the outermost step has returned.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace quarnel {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    Destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Routine::Destroy() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

bool Routine::done() const {
  return !handle_ || handle_.done();
}

void Routine::Stop() {
  if (!handle_) return;
  if (handle_.promise().running) {
    handle_.promise().stopRequested = true;  // freed when its step returns
    return;
  }
  Destroy();
}

// Needs a live, suspended handle, which Step() and Resume() check for. A Stop() from the body
// itself only sets stopRequested and is carried out here, once the frame no longer executes.
bool Routine::ResumeNow() {
  promise_type& p = handle_.promise();
  p.wait = promise_type::Wait::None;
  p.running = true;
  handle_.resume();
  p.running = false;
  if (p.stopRequested) {
    Destroy();
    return false;
  }
  if (p.exception) {
    // Taken out of the promise first, because Destroy() frees the promise along with the frame.
    std::exception_ptr e = std::exchange(p.exception, nullptr);
    Destroy();
    std::rethrow_exception(e);
  }
  return !handle_.done();
}

bool Routine::Step() {
  if (done()) return false;
  promise_type& p = handle_.promise();
  if (p.running) return true;
  if (p.wait == promise_type::Wait::Child) {
    try {
      p.child->Step();
    } catch (...) {
      Stop();  // a failing nested routine ends its parent too
      throw;
    }
    if (!p.child->done()) return true;
  } else if (!p.WaitOver()) {
    return true;
  }
  return ResumeNow();
}

// Skips the waits of nested routines too, yet a parent stays suspended until its child has
// finished.
bool Routine::Resume() {
  if (done()) return false;
  promise_type& p = handle_.promise();
  if (p.running) return true;
  if (p.wait == promise_type::Wait::Child) {
    try {
      p.child->Resume();
    } catch (...) {
      Stop();
      throw;
    }
    if (!p.child->done()) return true;
  }
  return ResumeNow();
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
  // An exception in this first step surfaces at the parent's co_await, where its body can catch
  // it; one from a later step ends the parent from Step().
  child.Step();  // the nested routine's first step runs at once
  return child.done();
}

Routine::promise_type* Routine::promise_type::Begin(Wait kind) {
  wait = kind;
  frame = Time::frameCount();
  return this;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  Begin(Wait::Frame);
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  Begin(Wait::Scaled)->until = Time::time() + w.seconds;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  Begin(Wait::Real)->until = Time::unscaledTime() + w.seconds;
  return {false};
}

bool Routine::promise_type::WaitOver() const {
  // Five deltas of 0.02f sum to about 0.0999999978, just under 0.1f; without the slack,
  // WaitSeconds{0.1f} begun at time 0 would take a sixth frame.
  constexpr double kSlack = 1e-6;  // float deltas summed in double
  if (wait == Wait::None) return true;
  // Checked before the kind of wait, so even WaitSeconds{0} or a predicate that is already true
  // holds until the next frame.
  if (Time::frameCount() <= frame) return false;
  switch (wait) {
    case Wait::None:
    case Wait::Frame:
      return true;
    case Wait::Scaled:
      return Time::time() + kSlack >= until;
    case Wait::Real:
      return Time::unscaledTime() + kSlack >= until;
    case Wait::Until:
      return (*predicate)();
    case Wait::Child:
      return child->done();
    case Wait::Operation:
      return !operation || operation->isDone() || operation->failed();
  }
  return true;
}

// Held by pointer, so its address survives growth of entries_ when a step starts another routine.
struct RoutineScheduler::Entry {
  Id id;
  const void* owner;
  Routine routine;
  std::string where;
  bool stopped = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineScheduler::Id RoutineScheduler::Start(const void* owner, Routine routine, std::string where) {
  auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, std::move(routine), std::move(where)});
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  // A count, not a flag: Start() inside a ResumeAll() pass raises it to 2, and the Compact() that
  // follows must still free nothing.
  ++depth_;
  Guarded(e->where, [e] { e->routine.Step(); });
  --depth_;
  const Id id = e->id;
  const bool finished = e->stopped || e->routine.done();
  if (finished) e->stopped = true;
  Compact();
  return finished ? 0 : id;
}

void RoutineScheduler::Stop(Id id) {
  for (auto& e : entries_)
    if (e->id == id && !e->stopped) {
      e->routine.Stop();
      e->stopped = true;
    }
  Compact();
}

void RoutineScheduler::StopOwner(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && !e->stopped) {
      e->routine.Stop();
      e->stopped = true;
    }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_)
    if (!e->stopped) {
      e->routine.Stop();
      e->stopped = true;
    }
  Compact();
}

void RoutineScheduler::ResumeAll() {
  // Fixed before the loop: with three entries, a fourth started by the second is left for the next
  // pass.
  const std::size_t n = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped) continue;
    Guarded(e->where, [e] { e->routine.Step(); });
    if (e->routine.done()) e->stopped = true;
  }
  --depth_;
  Compact();
}

std::size_t RoutineScheduler::count() const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += e->stopped ? 0 : 1;
  return n;
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped; });
}

}  // namespace quarnel
