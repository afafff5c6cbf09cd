/*
 * Supplies the animator tests with a shared controller, written as JSON text, and an output that
 * records what a step produces. Tests either parse the text through CharacterDescription or patch
 * a parsed copy and write it out as content. Some of them reach into it by position, such as state
 * 1 for Swing and transition 4 for its way back, so new entries belong at the end of their lists.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/anim/StateMachine.h"

namespace quarnel::testing {

// A character controller as content would author it: locomotion blend on "x"/"y", a melee swing scaled by
// "SpeedAttack" with its hit window events, a shooting loop while "Shoot", death from anywhere, revive back.
inline const char* kCharacterAnimator = R"({
  "kind": "animator",
  "parameters": [
    {"name": "x", "type": 0}, {"name": "y", "type": 0}, {"name": "SpeedAttack", "type": 0, "default": 1},
    {"name": "Shoot", "type": 2}, {"name": "AttackState", "type": 1},
    {"name": "Melee", "type": 3}, {"name": "Death", "type": 3}, {"name": "Revive", "type": 3}
  ],
  "clips": [
    {"name": "Move", "length": 1, "loop": true, "speed": 2, "blendX": "x", "blendY": "y",
     "events": [{"time": 0.05, "function": "Footstep", "parameter": "step", "whileMoving": true}]},
    {"name": "Swing", "length": 0.5, "events": [{"time": 0.1, "parameter": "MeleeBegin"},
                                                 {"time": 0.3, "parameter": "MeleeEnd"}]},
    {"name": "ShootLoop", "length": 0.4, "loop": true, "events": [{"time": 0.2, "parameter": "Shoot"}]},
    {"name": "Die", "length": 1, "rootVelocity": {"x": 0, "y": 0, "z": -1}},
    {"name": "GetUp", "length": 0.5}
  ],
  "states": [
    {"name": "Locomotion", "clip": "Move"},
    {"name": "Swing", "clip": "Swing", "speedParameter": "SpeedAttack"},
    {"name": "Shooting", "clip": "ShootLoop"},
    {"name": "Dead", "clip": "Die"},
    {"name": "Revive", "clip": "GetUp"}
  ],
  "defaultState": "Locomotion",
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Death", "mode": 0}]},
    {"from": "Any", "to": "Swing", "conditions": [{"parameter": "Melee", "mode": 0}]},
    {"from": "Locomotion", "to": "Shooting", "conditions": [{"parameter": "Shoot", "mode": 0}]},
    {"from": "Shooting", "to": "Locomotion", "conditions": [{"parameter": "Shoot", "mode": 1}]},
    {"from": "Swing", "to": "Locomotion", "exitTime": 1},
    {"from": "Dead", "to": "Revive", "conditions": [{"parameter": "Revive", "mode": 0}]},
    {"from": "Revive", "to": "Locomotion", "exitTime": 1, "duration": 0.2}
  ]
})";

// Parses the text anew on each call, so callers do not share an instance; the result is const. The
// second argument is the source name that the reader puts into its error messages.
inline std::shared_ptr<const AnimatorDescription> CharacterDescription() {
  return AnimatorDescription::FromJson(nlohmann::ordered_json::parse(kCharacterAnimator), "Test/Character");
}

// Records what an animator step hands out.
struct RecordingOutput : AnimatorOutput {
  Vector3 delta;
  Quaternion rotation;
  // Starts at -1, which neither a paused nor a running step would pass, so a test can tell that no
  // root motion has arrived yet.
  float deltaTime = -1;
  int rootMotionCalls = 0;
  // Holds its own copies of the texts, so a recorded event stays readable after the step that
  // raised it.
  struct Event {
    std::string function, parameter;
    float weight;
  };
  std::vector<Event> events;
  std::string last;  // like the game's event catcher: each event replaces the last

  // Keeps only the latest displacement, rotation and dt; the counter shows how many calls there
  // were. A test that needs a sum over several steps has to add them up itself.
  void OnRootMotion(Vector3 d, Quaternion q, float dt) override {
    delta = d;
    rotation = q;
    deltaTime = dt;
    ++rootMotionCalls;
  }
  void OnAnimationEvent(const AnimationEvent& e) override {
    events.push_back({std::string(e.function), std::string(e.parameter), e.weight});
    last = e.parameter;
  }
  // Returns the parameters in the order in which the events arrived, leaving out function and
  // weight, so a test can compare a whole sequence at once. The list is empty if no event came.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.parameter);
    return out;
  }
};

}  // namespace quarnel::testing
