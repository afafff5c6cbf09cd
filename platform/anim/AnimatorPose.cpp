/*
 * Poses the parts of an animated object from the clips a StateMachine is playing. Bind finds a
 * transform for each channel and remembers its rest values, and Apply then samples the playing
 * clip, blends it with the fading one and writes the result. Both work by channel index, so Apply
 * does nothing until Bind has been given the description the machine uses.
 */
#include "platform/anim/AnimatorPose.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace quarnel {

namespace {

// Maps running time into the clip: with length 2, time 5 becomes 1 if the clip loops and stays at
// 2 if not.
float ClipSeconds(const ClipDesc& clip, float time) {
  return clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
}

template <class T>
void Write(Transform& t, T value, T (Transform::*get)() const, void (Transform::*set)(T)) {
  // Unchanged values stay unwritten so the transform keeps its version.
  if ((t.*get)() != value) (t.*set)(value);
}

}  // namespace

// The current local values become the rest pose, so this should run before a clip has moved the
// part. A rotation channel uses only restRotation.
void AnimatorPose::Resolve(const AnimatorDescription& description, Transform& root, std::size_t channel) {
  Transform* t = root.Find(description.channels[channel].path);
  parts_[channel] =
      t ? Part{t,
               description.channels[channel].property == PoseProperty::Scale ? t->localScale()
                                                                             : t->localPosition(),
               t->localRotation()}
        : Part{};
}

void AnimatorPose::Bind(const AnimatorDescription& description, Transform& root, std::string_view source) {
  // Only the address is kept, so the description must outlive its use here.
  description_ = &description;
  posed_ = false;
  parts_.assign(description.channels.size(), Part{});
  for (std::size_t c = 0; c < parts_.size(); ++c) {
    Resolve(description, root, c);
    if (!parts_[c].transform && !description.channels[c].optional)
      Log::Error("Animator " + std::string(source) + ": a clip animates \"" + description.channels[c].path +
                 "\", which is not a part of \"" + root.object().name() + "\"");
  }
}

void AnimatorPose::BindMissing(const AnimatorDescription& description, Transform& root) {
  if (description_ != &description) return;
  // Parts already found are skipped; resolving them again would take a posed value as their rest.
  for (std::size_t c = 0; c < parts_.size(); ++c)
    if (!parts_[c].transform) Resolve(description, root, c);
}

// A clip without a curve on this channel answers with the rest value, so a cross-fade has
// something to blend on both sides.
Vector3 AnimatorPose::Value(const ClipDesc& clip, float time, std::size_t channel, const Part& part) const {
  const int curve = clip.curveOfChannel[channel];
  return curve < 0 ? part.rest : SamplePoseCurve(clip.curves[curve], ClipSeconds(clip, time));
}

Quaternion AnimatorPose::Rotation(const ClipDesc& clip, float time, std::size_t channel,
                                  const Part& part) const {
  const int curve = clip.curveOfChannel[channel];
  return curve < 0 ? part.restRotation
                   : Quaternion::Euler(SamplePoseCurve(clip.curves[curve], ClipSeconds(clip, time)));
}

void AnimatorPose::Apply(const StateMachine& machine) {
  const AnimatorDescription& d = machine.description();
  if (&d != description_ || parts_.empty()) return;
  const StateMachine::ClipTime playing = machine.playingClip();
  const StateMachine::ClipTime fading = machine.fadingClip();
  const ClipDesc& target = d.clips[playing.clip];
  const ClipDesc* source = machine.inTransition() ? &d.clips[fading.clip] : nullptr;
  const bool posing = !target.curves.empty() || (source && !source->curves.empty());
  // When posing stops, posed_ is still true for one step, which writes the rest values; the next
  // step returns here.
  if (!posing && !posed_) return;
  posed_ = posing;
  const float w = machine.fadeWeight();
  for (std::size_t c = 0; c < parts_.size(); ++c) {
    const Part& part = parts_[c];
    if (!part.transform) continue;
    switch (d.channels[c].property) {
      case PoseProperty::Rotation: {
        Quaternion q = posing ? Rotation(target, playing.time, c, part) : part.restRotation;
        // Curves hold euler degrees, but the blend runs on quaternions. The weight counts towards
        // the target: 0 is the source clip alone, 1 the target alone.
        if (posing && source) q = Quaternion::Slerp(Rotation(*source, fading.time, c, part), q, w);
        Write(*part.transform, q, &Transform::localRotation, &Transform::SetLocalRotation);
        break;
      }
      case PoseProperty::Position:
      case PoseProperty::Scale: {
        Vector3 v = posing ? Value(target, playing.time, c, part) : part.rest;
        if (posing && source) v = Vector3::Lerp(Value(*source, fading.time, c, part), v, w);
        if (d.channels[c].property == PoseProperty::Position)
          Write(*part.transform, v, &Transform::localPosition, &Transform::SetLocalPosition);
        else
          Write(*part.transform, v, &Transform::localScale, &Transform::SetLocalScale);
        break;
      }
    }
  }
}

}  // namespace quarnel
