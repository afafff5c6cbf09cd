/*
 * Moves one animator instance through its states: a step starts at most one transition, plays the
 * current clip (and the one being left during a fade), then hands out root motion, clip events and
 * behaviour callbacks. Parameters of every kind share one float array, written through the
 * type-checked setters and read by conditions, playback rates and blend velocities. Advance drives
 * it all: Holds and Fire pick and start the transition, Play moves clip time and queues events,
 * Run makes the enter and exit calls. Callbacks come after the transition test, so a parameter
 * they set is first tested in the next step.
 */
#include "platform/anim/StateMachine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace quarnel {

namespace {
// Below this blend speed (units per second of clip time) a locomotion clip stands.
constexpr float kStandingSpeed = 0.05f;

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

StateMachine::StateMachine(std::shared_ptr<const AnimatorDescription> description,
                           const StateBehaviourTypes& types)
    : description_(std::move(description)) {
  if (!description_ || description_->states.empty())
    throw Error("An animator needs a description with states");
  // One list per state, empty ones included, so callbacks can index by state number without a
  // check.
  behaviours_.resize(description_->states.size());
  for (std::size_t s = 0; s < description_->states.size(); ++s) {
    for (const StateBehaviourDesc& b : description_->states[s].behaviours) {
      // An unknown type is logged and left out; the state itself still plays.
      auto behaviour = types.Make(b.type, b.fields);
      if (behaviour)
        behaviours_[s].push_back(std::move(behaviour));
      else
        Log::Error("Animator state \"" + description_->states[s].name + "\": unknown state behaviour \"" +
                   b.type + "\"");
    }
  }
  // The queues are cleared each step but keep their memory. Fire adds at most two calls a step, so
  // calls_ stays within its reserve, while events_ may grow.
  events_.reserve(8);
  calls_.reserve(4);
  Rebind();
}

// Values are laid out in the order of the description's parameters, so one index serves both
// lists. Triggers live here too and fall back to their defaults. The fresh flag lets events at
// clip time 0 fire in the first step.
void StateMachine::Rebind() {
  values_.clear();
  for (const ParameterDesc& p : description_->parameters) values_.push_back(p.defaultValue);
  current_ = {description_->defaultState, 0, true};
  fading_ = false;
}

// Turns an id into an index into values_, or logs and returns -1, so callers only test the sign.
// Float and int accept each other; bool and trigger need an exact match, so SetBool on a trigger
// is refused.
int StateMachine::Parameter(int id, ParameterType type, const char* what) const {
  const int i = description_->FindParameter(id);
  if (i < 0) {
    Log::Warning(std::string("Animator: ") + what + " of a parameter that does not exist (id " +
                 std::to_string(id) + ")");
    return -1;
  }
  const ParameterDesc& p = description_->parameters[i];
  const bool numeric = type == ParameterType::Float || type == ParameterType::Int;
  const bool fits =
      p.type == type || (numeric && (p.type == ParameterType::Float || p.type == ParameterType::Int));
  if (!fits) {
    Log::Warning(std::string("Animator: parameter \"") + p.name + "\" is a " + TypeName(p.type) + ", not a " +
                 TypeName(type));
    return -1;
  }
  return i;
}

void StateMachine::SetFloat(int id, float value) {
  // An int parameter stays whole even when set as a float: 2.7 is stored as 2, -2.7 as -2.
  if (const int i = Parameter(id, ParameterType::Float, "set"); i >= 0)
    values_[i] = description_->parameters[i].type == ParameterType::Int ? std::trunc(value) : value;
}
float StateMachine::GetFloat(int id) const {
  const int i = Parameter(id, ParameterType::Float, "get");
  return i >= 0 ? values_[i] : 0.0f;
}
void StateMachine::SetInteger(int id, int value) {
  if (const int i = Parameter(id, ParameterType::Int, "set"); i >= 0) values_[i] = static_cast<float>(value);
}
int StateMachine::GetInteger(int id) const {
  // A float parameter read as an int loses its fraction: 1.9 reads as 1.
  const int i = Parameter(id, ParameterType::Int, "get");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void StateMachine::SetBool(int id, bool value) {
  if (const int i = Parameter(id, ParameterType::Bool, "set"); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool StateMachine::GetBool(int id) const {
  const int i = Parameter(id, ParameterType::Bool, "get");
  return i >= 0 && values_[i] != 0;
}
void StateMachine::SetTrigger(int id) {
  if (const int i = Parameter(id, ParameterType::Trigger, "set"); i >= 0) values_[i] = 1;
}
void StateMachine::ResetTrigger(int id) {
  if (const int i = Parameter(id, ParameterType::Trigger, "reset"); i >= 0) values_[i] = 0;
}

float StateMachine::normalizedTime() const {
  // Not wrapped for loops: 3 seconds into a 2 second looping clip this is 1.5. A clip that does
  // not loop stops at 1.
  return current_.time / description_->clips[description_->states[current_.state].clip].length;
}

bool StateMachine::Holds(const TransitionDesc& t) const {
  // Without this, a from-any transition whose conditions stay true would restart its own target
  // every step.
  if (t.from < 0 && t.to == current_.state) return false;
  // The exit time is a threshold, not a moment: once passed it stays met, so the conditions may
  // come true later.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  // Every condition must hold; with an empty list the exit time alone decides.
  for (const ConditionDesc& c : t.conditions) {
    const float v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        // Both sides are cut to whole numbers, so 2.9 equals a threshold of 2.
        ok = static_cast<int>(v) == static_cast<int>(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = static_cast<int>(v) != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// With a duration, the old state plays on in source_ and its exit waits for the end of the fade;
// without one, exit is queued just before enter. The calls are only queued here and run after
// motion and events are out.
void StateMachine::Fire(const TransitionDesc& t) {
  // Triggers tested only by other transitions stay set for a later step.
  for (const ConditionDesc& c : t.conditions)
    if (description_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
  const int from = current_.state;
  if (t.duration > 0) {
    // Copied before current_ is overwritten, so the old clip goes on from its present time.
    source_ = current_;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = t.duration;
  } else {
    calls_.push_back({CallKind::Exit, from});
  }
  current_ = {t.to, 0, true};
  calls_.push_back({CallKind::Enter, t.to});
}

// May be negative through the speed parameter; Play raises it to 0, so clips never run backwards.
float StateMachine::Rate(const StateDesc& state) const {
  const float multiplier = state.speedParameter >= 0 ? values_[state.speedParameter] : 1.0f;
  return description_->clips[state.clip].speed * multiplier;
}

void StateMachine::Play(Playing& playing, float dt, float weight, Vector3& delta, float& turn) {
  const StateDesc& state = description_->states[playing.state];
  const ClipDesc& clip = description_->clips[state.clip];
  const float rate = std::max(0.0f, Rate(state));
  const float before = playing.time;
  float after = before + dt * rate;
  if (!clip.loop) after = std::min(after, clip.length);
  playing.time = after;
  const bool fresh = playing.fresh;
  playing.fresh = false;

  // Measured after the clamp, so root motion ends with the clip: a 1 second clip at 0.9 with a
  // step of 0.2 moves on by 0.1 only.
  const float advanced = after - before;
  // One blend parameter is enough to replace the clip's own root velocity; a missing axis counts
  // as 0.
  const Vector3 velocity = clip.blendX >= 0 || clip.blendY >= 0
                               ? Vector3{clip.blendX >= 0 ? values_[clip.blendX] : 0.0f, 0,
                                         clip.blendY >= 0 ? values_[clip.blendY] : 0.0f}
                               : clip.rootVelocity;
  delta += velocity * (advanced * weight);
  turn += clip.rootTurnSpeed * advanced * weight;

  // A step that does not advance can only pass events at the very start of a fresh state.
  if (clip.events.empty() || (advanced <= 0 && !fresh)) return;
  // A character standing still takes no steps.
  const bool standing =
      (clip.blendX >= 0 || clip.blendY >= 0) && velocity.sqrMagnitude() < kStandingSpeed * kStandingSpeed;
  // Clip times of the events passed, over every loop the step covers: (before, after], and 0 when fresh.
  const float length = clip.length;
  // With length 1 and a step from 0.9 to 2.1, loops 0 to 2 are visited and an event at 0 fires
  // twice, at 1 and at 2.
  const int firstLoop = static_cast<int>(std::floor(before / length));
  const int lastLoop = clip.loop ? static_cast<int>(std::floor(after / length)) : 0;
  for (int loop = clip.loop ? firstLoop : 0; loop <= lastLoop; ++loop) {
    for (const ClipEventDesc& e : clip.events) {
      const float at = e.time + static_cast<float>(loop) * length;
      // Leaving out the start keeps an event that lies exactly between two steps from firing in
      // both.
      const bool passed = at > before || (fresh && at == before);
      if (!passed || at > after || (standing && e.whileMoving)) continue;
      // Turns clip seconds into step seconds: at rate 2, an event 0.1 ahead in the clip comes 0.05
      // into the step. Events of both fading clips can then be sorted together.
      const float offset = rate > 0 ? (at - before) / rate : 0;
      events_.push_back({offset, {e.function, e.parameter, e.time, weight}});
    }
  }
}

void StateMachine::Run(CallKind kind, int state) {
  for (auto& behaviour : behaviours_[state]) {
    StateBehaviour* b = behaviour.get();
    if (kind == CallKind::Enter)
      Guarded("animator state enter", [&] { b->OnStateEnter(*this); });
    else
      Guarded("animator state exit", [&] { b->OnStateExit(*this); });
  }
}

void StateMachine::Advance(float dt, AnimatorOutput& output) {
  // Written as a negation so that NaN leaves here too, along with zero and negative steps.
  if (!(dt > 0)) {
    output.OnRootMotion({}, Quaternion::identity(), 0);
    return;
  }
  calls_.clear();
  events_.clear();
  // No transition is tested during a fade; a trigger set meanwhile keeps its value until the fade
  // is over.
  if (!fading_) {
    const TransitionDesc* chosen = nullptr;
    for (const TransitionDesc& t : description_->transitions)
      if (!chosen && t.from < 0 && Holds(t)) chosen = &t;
    for (const TransitionDesc& t : description_->transitions)
      if (!chosen && t.from == current_.state && Holds(t)) chosen = &t;
    if (chosen) Fire(*chosen);
  }

  Vector3 delta;
  float turn = 0;
  bool fadeEnded = false;
  if (fading_) {
    fadeElapsed_ += dt;
    // A fade moves in the same step it starts: with a duration of 0.25 and steps of 0.1 the
    // weights are 0.4, 0.8 and 1.
    const float w = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    Play(source_, dt, 1 - w, delta, turn);
    Play(current_, dt, w, delta, turn);
    fadeEnded = w >= 1;
  } else {
    Play(current_, dt, 1, delta, turn);
  }
  const int faded = source_.state;
  // Cleared before the callbacks, so in the last step of a fade inTransition() is already false
  // for them and the old state gets its exit without another update.
  if (fadeEnded) fading_ = false;

  output.OnRootMotion(delta, turn != 0 ? Quaternion::AngleAxis(turn, Vector3::up()) : Quaternion::identity(),
                      dt);
  // Stable and in place: a step has a handful of events, and stable_sort would take a buffer from the heap.
  for (std::size_t i = 1; i < events_.size(); ++i)
    for (std::size_t j = i; j > 0 && events_[j].offset < events_[j - 1].offset; --j)
      std::swap(events_[j], events_[j - 1]);
  for (const Pending& p : events_) output.OnAnimationEvent(p.event);

  for (const Call& call : calls_) Run(call.kind, call.state);
  auto update = [&](int state) {
    for (auto& behaviour : behaviours_[state]) {
      StateBehaviour* b = behaviour.get();
      Guarded("animator state update", [&] { b->OnStateUpdate(*this, dt); });
    }
  };
  if (fading_) update(source_.state);
  update(current_.state);
  if (fadeEnded) Run(CallKind::Exit, faded);
}

}  // namespace quarnel
