#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace quarnel {

// What an animator plays, read from content: parameters, clips as data, states and transitions.
//   {"kind": "animator",
//    "parameters": [{"name": "x", "type": 0, "default": 0}, ...],      type: 0 float, 1 int, 2 bool, 3
//    trigger "clips": [{"name", "length", "loop", "speed", "rootVelocity": {x,y,z}, "rootTurnSpeed",
//               "blendX", "blendY", "events": [{"time", "function", "parameter", "whileMoving"}]}, ...],
//    "states": [{"name", "clip", "speedParameter", "behaviours": [{"type", "fields": {...}}]}, ...],
//    "defaultState": "Move",
//    "transitions": [{"from": "Any" | state, "to": state, "conditions": [{"parameter", "mode", "threshold"}],
//                     "exitTime": 1, "duration": 0.1}, ...]}
// Condition modes: 0 if (bool or trigger set), 1 if not, 2 greater, 3 less, 4 equals, 5 not equal (ints).
// A clip with blendX/blendY moves procedurally: its local root velocity is (x, 0, y) of those parameters,
// otherwise rootVelocity; both in units per second of clip time, turning by rootTurnSpeed degrees per second.
// A clip may pose parts of the animated object:
//   "curves": [{"path": "Body/RightHand", "property": "position" | "rotation" | "scale", "smooth": false,
//               "optional": false, "keys": [{"time": 0, "value": {x, y, z}}, ...]}, ...]
// Local values of the part at that path under the animated object; rotation as euler degrees, so a key can
// turn past 180. Keys rise in time within the clip; between them the value runs linearly (smoothstep with
// "smooth"), before the first and after the last it holds. An optional part may be absent from some of the
// objects sharing the description; a missing part that is not optional is reported.
enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct ParameterDesc {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // bools and triggers: non-zero is true
};

struct ClipEventDesc {
  float time = 0;  // seconds of clip time
  std::string function = "OnAnimationEvent";
  std::string parameter;
  bool whileMoving = false;  // a step of a locomotion blend: raised only while its blend moves
};

enum class PoseProperty { Position, Rotation, Scale };

struct PoseKey {
  float time = 0;
  Vector3 value;
};

// One animated value of one part; the channel indexes AnimatorDescription::channels.
struct PoseCurve {
  int channel = 0;
  bool smooth = false;
  std::vector<PoseKey> keys;  // at least one, strictly rising in time
};

// A part's property that some clip animates.
struct PoseChannel {
  std::string path;
  PoseProperty property = PoseProperty::Position;
  bool optional = false;  // when any curve on it says so
};

// The value of the curve at clip time t.
Vector3 SamplePoseCurve(const PoseCurve& curve, float t);

struct ClipDesc {
  std::string name;
  float length = 1;  // seconds of clip time
  bool loop = false;
  float speed = 1;  // clip seconds per second of animator time
  Vector3 rootVelocity;
  float rootTurnSpeed = 0;
  int blendX = -1;  // parameter indices; -1 when the clip is not a locomotion blend
  int blendY = -1;
  std::vector<ClipEventDesc> events;  // sorted by time
  std::vector<PoseCurve> curves;
  std::vector<int> curveOfChannel;  // per channel of the description: index into curves, or -1
};

struct StateBehaviourDesc {
  std::string type;
  nlohmann::ordered_json fields;
};

struct StateDesc {
  std::string name;
  int clip = 0;
  int speedParameter = -1;  // a float parameter multiplying the clip speed
  std::vector<StateBehaviourDesc> behaviours;
};

struct ConditionDesc {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct TransitionDesc {
  int from = -1;  // -1: from any state (never into the state that is playing)
  int to = 0;
  std::vector<ConditionDesc> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // cross-fade seconds
};

struct AnimatorDescription {
  std::vector<ParameterDesc> parameters;
  std::vector<ClipDesc> clips;
  std::vector<StateDesc> states;
  std::vector<TransitionDesc> transitions;
  std::vector<PoseChannel> channels;  // every part property any clip animates, each once
  int defaultState = 0;

  // Error naming the source and the fault when the description is unusable.
  static std::shared_ptr<const AnimatorDescription> FromJson(const nlohmann::ordered_json& json,
                                                             std::string_view source);
  int FindParameter(int hash) const;
  int FindState(std::string_view name) const;
};

// The id of a parameter name, as the animator's Set and Get calls take it.
int AnimatorHash(std::string_view name);

}  // namespace quarnel
