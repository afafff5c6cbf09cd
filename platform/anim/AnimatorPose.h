#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/StateMachine.h"
#include "platform/core/Math.h"

namespace quarnel {

class Transform;

// Writes the clip curves of a playing state machine into the parts of the animated object. The parts are
// looked up once, when bound; the values each part had then are its rest pose, which a clip that animates
// some parts but not this one holds it at. While only clips without curves play, nothing is written, so
// code may move the parts; the step after a posed clip ends puts them back at rest once.
class AnimatorPose {
 public:
  // A path missing under root is left out, and logged once (naming `source`) unless it is optional.
  void Bind(const AnimatorDescription& description, Transform& root, std::string_view source);
  // Looks again for the parts missing at Bind, without logging.
  void BindMissing(const AnimatorDescription& description, Transform& root);
  void Apply(const StateMachine& machine);

 private:
  struct Part {
    Transform* transform = nullptr;
    Vector3 rest;
    Quaternion restRotation;
  };
  void Resolve(const AnimatorDescription& description, Transform& root, std::size_t channel);
  Vector3 Value(const ClipDesc& clip, float time, std::size_t channel, const Part& part) const;
  Quaternion Rotation(const ClipDesc& clip, float time, std::size_t channel, const Part& part) const;

  std::vector<Part> parts_;
  const AnimatorDescription* description_ = nullptr;
  bool posed_ = false;
};

}  // namespace quarnel
