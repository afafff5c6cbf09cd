/*
 * Turns an animator's JSON into a checked AnimatorDescription, and looks up and samples what it
 * holds. FromJson reads parameters, clips, states and transitions in that order, because later
 * sections name entries of earlier ones and store them as indices. Reader fetches typed members
 * and throws an Error at the first fault, so a half-read description does not reach the caller.
 * ReadCurves gathers the part properties animated by the clips into one shared channel list, which
 * is mapped back into each clip once the last clip is read.
 */
#include "platform/anim/AnimatorDescription.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/core/Error.h"

namespace quarnel {

namespace {

using Json = nlohmann::ordered_json;

// Typed access to JSON members with one policy: a missing member yields a fallback, a member of
// the wrong type throws. The members are tested with contains first because operator[] on a const
// object must not be given a missing key.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  // Being noreturn lets callers use a value right after the check, and lets PropertyNamed end
  // without a return.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw Error("Animator " + source_ + ": " + problem,
                "Fix the animator description in the content folder.");
  }
  // The result is a reference, either into json or to a static empty array, so a missing list is
  // simply looped over zero times and nothing is copied.
  const Json& Array(const Json& json, const char* key) const {
    static const Json empty = Json::array();
    if (!json.contains(key)) return empty;
    if (!json[key].is_array()) Fail(std::string("\"") + key + "\" must be an array");
    return json[key];
  }
  std::string String(const Json& json, const char* key, std::string fallback = {}) const {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_string()) Fail(std::string("\"") + key + "\" must be a string");
    return json[key].get<std::string>();
  }
  float Number(const Json& json, const char* key, float fallback) const {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return json[key].get<float>();
  }
  bool Bool(const Json& json, const char* key, bool fallback) const {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return json[key].get<bool>();
  }
  // Missing axes count as 0, so {"z": 2} reads as (0, 0, 2). FullVector is the strict counterpart,
  // used for key values.
  Vector3 Vector(const Json& json, const char* key) const {
    if (!json.contains(key)) return {};
    const Json& v = json[key];
    if (!v.is_object()) Fail(std::string("\"") + key + "\" must be a vector {x, y, z}");
    return {Number(v, "x", 0), Number(v, "y", 0), Number(v, "z", 0)};
  }
  // Refuses members outside `known`; `what` names the object in the message.
  void Only(const Json& json, std::initializer_list<const char*> known, const std::string& what) const {
    if (!json.is_object()) Fail(what + " must be an object");
    for (const auto& [key, value] : json.items())
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
        Fail(what + " has an unknown member \"" + key + "\"");
  }
  // A forgotten axis is an error here instead of a silent 0, which would pull a part to a wrong
  // place or scale it flat.
  Vector3 FullVector(const Json& json, const char* key, const std::string& what) const {
    if (!json.contains(key)) Fail(what + " has no \"" + key + "\"");
    const Json& v = json[key];
    Only(v, {"x", "y", "z"}, what + " \"" + key + "\"");
    for (const char* axis : {"x", "y", "z"})
      if (!v.contains(axis) || !v[axis].is_number())
        Fail(what + " \"" + key + "\" needs x, y and z as numbers");
    return {v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
  }
  // Accepts 0 to count - 1, so the caller's cast to an enum lands on a declared enumerator as long
  // as count matches the enum. A value written as 1.0 is refused, since it is not stored as an
  // integer.
  int Enum(const Json& json, const char* key, int count, int fallback) const {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_number_integer()) Fail(std::string("\"") + key + "\" must be an integer");
    const int v = json[key].get<int>();
    if (v < 0 || v >= count) Fail(std::string("\"") + key + "\" is out of range: " + std::to_string(v));
    return v;
  }

 private:
  std::string source_;
};

// Linear search giving the first match or -1. FromJson also runs it before adding an entry, to
// refuse duplicate names.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// Refuses empty path segments: "Body/RightHand" passes, while "/Body", "Body/" and
// "Body//RightHand" fail.
bool ValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

PoseProperty PropertyNamed(const Reader& r, const std::string& name, const std::string& what) {
  if (name == "position") return PoseProperty::Position;
  if (name == "rotation") return PoseProperty::Rotation;
  if (name == "scale") return PoseProperty::Scale;
  r.Fail(what + " has an unknown property \"" + name + "\" (position, rotation or scale)");
}

// Fills clip.curves and extends the channel list shared by the clips. Clips that animate the same
// property of the same path get the same channel index, which lets a cross-fade compare them
// channel by channel.
void ReadCurves(const Reader& r, const Json& clipJson, ClipDesc& clip, std::vector<PoseChannel>& channels) {
  // Checked ahead of Array, whose own message would not name the clip.
  if (clipJson.contains("curves") && !clipJson["curves"].is_array())
    r.Fail("\"curves\" of clip \"" + clip.name + "\" must be an array");
  for (const Json& c : r.Array(clipJson, "curves")) {
    const std::string what = "a curve of clip \"" + clip.name + "\"";
    r.Only(c, {"path", "property", "smooth", "optional", "keys"}, what);
    PoseChannel channel{r.String(c, "path"), PoseProperty::Position, r.Bool(c, "optional", false)};
    if (!ValidPath(channel.path))
      r.Fail(what + " has a bad path \"" + channel.path + "\" (names of parts joined by /)");
    const std::string named = what + " on \"" + channel.path + "\"";
    channel.property = PropertyNamed(r, r.String(c, "property"), named);
    auto same = [&](const PoseChannel& o) {
      return o.path == channel.path && o.property == channel.property;
    };
    auto found = std::find_if(channels.begin(), channels.end(), same);
    PoseCurve curve;
    // When nothing matched, found is the end, so this is the list's size and thus the index the
    // new channel is about to get. It has to be computed before push_back, which may invalidate
    // found.
    curve.channel = static_cast<int>(found - channels.begin());
    if (found == channels.end())
      channels.push_back(channel);
    else
      found->optional = found->optional || channel.optional;
    // One curve per channel and clip, because curveOfChannel has room for a single index.
    for (const PoseCurve& other : clip.curves)
      if (other.channel == curve.channel) r.Fail(named + " animates the same property twice");
    curve.smooth = r.Bool(c, "smooth", false);
    for (const Json& k : r.Array(c, "keys")) {
      r.Only(k, {"time", "value"}, named + ": a key");
      if (!k.contains("time")) r.Fail(named + ": a key has no \"time\"");
      PoseKey key{r.Number(k, "time", 0), r.FullVector(k, "value", named + ": a key")};
      // Both ends are allowed: in a clip of length 2, keys at 0 and 2 are accepted.
      if (key.time < 0 || key.time > clip.length)
        r.Fail(named + ": a key time " + std::to_string(key.time) + " is outside the clip");
      // Strictly rising times keep the keys ordered for the binary search in SamplePoseCurve and
      // its division by the gap between two keys above zero.
      if (!curve.keys.empty() && key.time <= curve.keys.back().time) r.Fail(named + ": key times must rise");
      curve.keys.push_back(key);
    }
    // SamplePoseCurve reads the first and last key without checking that there are any.
    if (curve.keys.empty()) r.Fail(named + " has no keys");
    clip.curves.push_back(std::move(curve));
  }
}

}  // namespace

Vector3 SamplePoseCurve(const PoseCurve& curve, float t) {
  const std::vector<PoseKey>& keys = curve.keys;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two returns above leave t strictly between the first and
  // last key, so next is neither begin nor end and next - 1 exists.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const PoseKey& k) { return time < k.time; });
  const PoseKey& a = *(next - 1);
  const PoseKey& b = *next;
  float u = (t - a.time) / (b.time - a.time);
  if (curve.smooth) u = u * u * (3 - 2 * u);
  return Vector3::Lerp(a.value, b.value, u);
}

// 32-bit FNV-1a over the bytes of the name. The arithmetic is unsigned so that overflow wraps, and
// bytes are taken as unsigned char so that those above 127 are not sign-extended. The resulting
// int may be negative.
int AnimatorHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}

int AnimatorDescription::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorDescription::FindState(std::string_view name) const {
  return IndexOf(states, name);
}

std::shared_ptr<const AnimatorDescription> AnimatorDescription::FromJson(const Json& json,
                                                                         std::string_view source) {
  const Reader r(source);
  if (!json.is_object()) r.Fail("the description must be an object");
  auto d = std::make_shared<AnimatorDescription>();

  // Searches only the parameters read so far, which is why they are read before the clips, states
  // and conditions that name them.
  auto parameterNamed = [&](const std::string& name, const char* what) {
    const int i = IndexOf(d->parameters, name);
    if (i < 0) r.Fail(std::string(what) + " names an unknown parameter \"" + name + "\"");
    return i;
  };

  for (const Json& p : r.Array(json, "parameters")) {
    ParameterDesc desc;
    desc.name = r.String(p, "name");
    if (desc.name.empty()) r.Fail("a parameter has no name");
    if (IndexOf(d->parameters, desc.name) >= 0) r.Fail("parameter \"" + desc.name + "\" is declared twice");
    desc.hash = AnimatorHash(desc.name);
    desc.type = static_cast<ParameterType>(r.Enum(p, "type", 4, 0));
    // The default may be written as a boolean or a number; either way it is stored as a float,
    // true as 1.
    if (p.contains("default") && p["default"].is_boolean())
      desc.defaultValue = p["default"].get<bool>() ? 1.0f : 0.0f;
    else
      desc.defaultValue = r.Number(p, "default", 0);
    // A trigger starts unset, whatever default was written.
    if (desc.type == ParameterType::Trigger) desc.defaultValue = 0;
    d->parameters.push_back(std::move(desc));
  }

  // Gives -1 when the clip names no parameter for this axis.
  auto blendParameter = [&](const Json& c, const char* key) {
    const std::string name = r.String(c, key);
    if (name.empty()) return -1;
    const int i = parameterNamed(name, key);
    if (d->parameters[i].type != ParameterType::Float)
      r.Fail(std::string(key) + " \"" + name + "\" is not a float");
    return i;
  };
  for (const Json& c : r.Array(json, "clips")) {
    ClipDesc clip;
    clip.name = r.String(c, "name");
    if (clip.name.empty()) r.Fail("a clip has no name");
    if (IndexOf(d->clips, clip.name) >= 0) r.Fail("clip \"" + clip.name + "\" is declared twice");
    clip.length = r.Number(c, "length", 1);
    // Written as a negated comparison so that NaN is refused too. Looping takes the clip time
    // modulo this length, and the clamp of event times needs an upper bound not below 0.
    if (!(clip.length > 0)) r.Fail("clip \"" + clip.name + "\" must have a length above 0");
    clip.loop = r.Bool(c, "loop", false);
    clip.speed = r.Number(c, "speed", 1);
    clip.rootVelocity = r.Vector(c, "rootVelocity");
    clip.rootTurnSpeed = r.Number(c, "rootTurnSpeed", 0);
    clip.blendX = blendParameter(c, "blendX");
    clip.blendY = blendParameter(c, "blendY");
    for (const Json& e : r.Array(c, "events")) {
      ClipEventDesc event;
      // An event outside the clip is moved to its nearest end: time 1.5 in a clip of length 1
      // becomes 1. Curve keys are refused in that case.
      event.time = std::clamp(r.Number(e, "time", 0), 0.0f, clip.length);
      event.function = r.String(e, "function", event.function);
      event.parameter = r.String(e, "parameter");
      event.whileMoving = r.Bool(e, "whileMoving", false);
      clip.events.push_back(std::move(event));
    }
    // Stable, so events sharing a time keep the order they were written in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEventDesc& a, const ClipEventDesc& b) { return a.time < b.time; });
    ReadCurves(r, c, clip, d->channels);
    d->clips.push_back(std::move(clip));
  }
  // Needs a pass of its own, since a later clip can still add channels. If clip 0 animates only
  // channel 0 and clip 1 only channel 1, they get {0, -1} and {-1, 0}.
  for (ClipDesc& clip : d->clips) {
    clip.curveOfChannel.assign(d->channels.size(), -1);
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
      clip.curveOfChannel[clip.curves[i].channel] = static_cast<int>(i);
  }

  for (const Json& s : r.Array(json, "states")) {
    StateDesc state;
    state.name = r.String(s, "name");
    // "Any" is reserved because a transition's "from" uses it for every state.
    if (state.name.empty() || state.name == "Any") r.Fail("a state needs a name other than \"Any\"");
    if (IndexOf(d->states, state.name) >= 0) r.Fail("state \"" + state.name + "\" is declared twice");
    const std::string clip = r.String(s, "clip");
    state.clip = IndexOf(d->clips, clip);
    if (state.clip < 0) r.Fail("state \"" + state.name + "\" plays an unknown clip \"" + clip + "\"");
    const std::string speed = r.String(s, "speedParameter");
    if (!speed.empty()) {
      state.speedParameter = parameterNamed(speed, "speedParameter");
      if (d->parameters[state.speedParameter].type != ParameterType::Float)
        r.Fail("speedParameter \"" + speed + "\" is not a float");
    }
    for (const Json& b : r.Array(s, "behaviours")) {
      StateBehaviourDesc behaviour;
      behaviour.type = r.String(b, "type");
      if (behaviour.type.empty()) r.Fail("a behaviour of state \"" + state.name + "\" has no type");
      // Kept as raw JSON for the behaviour's maker to interpret; a behaviour without fields gets
      // an empty object.
      behaviour.fields = b.contains("fields") ? b["fields"] : Json::object();
      state.behaviours.push_back(std::move(behaviour));
    }
    d->states.push_back(std::move(state));
  }
  // Must come before the default state is read, as the fallback there takes the first state even
  // when the member is present.
  if (d->states.empty()) r.Fail("there are no states");

  const std::string defaultState = r.String(json, "defaultState", d->states.front().name);
  d->defaultState = d->FindState(defaultState);
  if (d->defaultState < 0) r.Fail("the default state \"" + defaultState + "\" does not exist");

  auto stateNamed = [&](const std::string& name, const char* what) {
    const int i = d->FindState(name);
    if (i < 0) r.Fail(std::string("a transition ") + what + " an unknown state \"" + name + "\"");
    return i;
  };
  for (const Json& t : r.Array(json, "transitions")) {
    TransitionDesc transition;
    const std::string from = r.String(t, "from", "Any");
    transition.from = from == "Any" ? -1 : stateNamed(from, "leaves");
    // A missing "to" reads as an empty name, which no state can have, so it is refused.
    transition.to = stateNamed(r.String(t, "to"), "enters");
    // Presence is recorded separately because exitTime reads 1 both when written as 1 and when
    // left out.
    transition.hasExitTime = t.contains("exitTime");
    transition.exitTime = r.Number(t, "exitTime", 1);
    transition.duration = std::max(0.0f, r.Number(t, "duration", 0));
    for (const Json& c : r.Array(t, "conditions")) {
      ConditionDesc condition;
      condition.parameter = parameterNamed(r.String(c, "parameter"), "a condition");
      condition.mode = static_cast<ConditionMode>(r.Enum(c, "mode", 6, 0));
      condition.threshold = r.Number(c, "threshold", 0);
      const ParameterType type = d->parameters[condition.parameter].type;
      // Bools and triggers take only If and IfNot, numbers only the comparisons, and equality is
      // kept to ints. Greater on a bool fails as flag differs from flagMode; Equals on a float
      // fails through intMode; Less on an int passes.
      const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
      const bool flagMode = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
      const bool intMode =
          condition.mode == ConditionMode::Equals || condition.mode == ConditionMode::NotEqual;
      if (flag != flagMode || (intMode && type != ParameterType::Int))
        r.Fail("a condition on \"" + d->parameters[condition.parameter].name +
               "\" uses a mode its type lacks");
      transition.conditions.push_back(condition);
    }
    // Such a transition would have nothing to say when it should start.
    if (transition.conditions.empty() && !transition.hasExitTime)
      r.Fail("a transition into \"" + d->states[transition.to].name +
             "\" has neither conditions nor an exit time");
    d->transitions.push_back(std::move(transition));
  }
  return d;
}

}  // namespace quarnel
