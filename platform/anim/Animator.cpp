/*
 * Connects animator components to the frame. Awake gets the description at the controller path
 * from a per-engine cache and builds the state machine and the pose from it. OnEnable and
 * OnDisable join and leave the AnimatorSystem, whose frame hook calls Step. Step advances the
 * machine, which reports root motion and events back to the animator for the receivers on the same
 * object, and then applies the pose.
 */
#include "platform/anim/Animator.h"

#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorReceivers.h"
#include "platform/anim/ComponentCast.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace quarnel {

namespace {

// Per engine: the enabled animators, stepped at step 6, and the descriptions read so far.
class AnimatorSystem {
 public:
  AnimatorSystem() {
    Engine::current().AddHook(FramePhase::Animation, 0, "animators", [this] { StepAll(); });
  }

  void Add(Animator& animator) { joining_.push_back(&animator); }
  void Remove(Animator& animator) {
    std::erase(joining_, &animator);
    // Blanked rather than erased, because a removal can happen while StepAll walks this list by
    // index. Erasing would shift the next animator into this slot and the walk would skip it.
    for (auto& a : animators_)
      if (a == &animator) a = nullptr;
  }

  std::shared_ptr<const AnimatorDescription> Load(const std::string& path) {
    // Animators with the same path share one description, so it is held as const.
    if (auto it = descriptions_.find(path); it != descriptions_.end()) return it->second;
    std::shared_ptr<const AnimatorDescription> description;
    if (const Json* json = Engine::current().resources().LoadJson(path)) {
      try {
        // A resource with no "kind" is accepted as an animator. The throw ends in the catch below,
        // so a wrong kind is logged and yields null.
        if (json->is_object() && json->value("kind", "animator") != "animator")
          throw Error("Animator " + path + ": the resource is not an animator description");
        description = AnimatorDescription::FromJson(*json, path);
      } catch (const Error& e) {
        Log::Error(e.what());
      }
    } else {
      Log::Error("Animator: no animator description at \"" + path + "\"");
    }
    descriptions_[path] = description;  // failures too, so they are reported once
    return description;
  }

 private:
  void StepAll() {
    animators_.insert(animators_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    // Animators enabled during the step start in the next frame; removed ones leave a null.
    for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
      Animator* a = animators_[i];
      if (a) a->Step(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase(animators_, nullptr);
  }

  std::vector<Animator*> animators_;
  std::vector<Animator*> joining_;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorDescription>> descriptions_;
};

// A component that is not a Behaviour has no enabled state of its own, so its object's activity
// decides.
bool Live(Component& component) {
  const auto* behaviour = ComponentAs<Behaviour>(component);
  return behaviour ? behaviour->isActiveAndEnabled() : component.object().activeInHierarchy();
}

}  // namespace

void Animator::SetDescription(std::shared_ptr<const AnimatorDescription> description) {
  Build(std::move(description));
}

void Animator::Build(std::shared_ptr<const AnimatorDescription> description) {
  // The old machine goes first, so a null description or a failing construction leaves nothing
  // playing.
  machine_.reset();
  if (!description) return;
  try {
    machine_ = std::make_unique<StateMachine>(std::move(description));
    machine_->SetOwner(this);
    pose_.Bind(machine_->description(), transform(), controller.empty() ? object().name() : controller);
  } catch (const Error& e) {
    Log::Error(e.what());
  }
}

void Animator::Awake() {
  // A machine already built through SetDescription takes precedence over the path.
  if (!machine_ && !controller.empty()) Build(Engine::current().extension<AnimatorSystem>().Load(controller));
}

void Animator::OnEnable() {
  // The first enable keeps the machine as built; only later ones need to reset it.
  if (enabledOnce_ && machine_) {
    machine_->Rebind();
    pose_.BindMissing(machine_->description(), transform());
  }
  enabledOnce_ = true;
  // Joins even without a machine, so a description set later starts playing without another
  // enable.
  Engine::current().extension<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  Engine::current().extension<AnimatorSystem>().Remove(*this);
}

void Animator::Step(float deltaTime) {
  if (!machine_) return;
  // The machine moves first, because the pose is taken from the state it reaches.
  machine_->Advance(deltaTime, *this);
  pose_.Apply(*machine_);
}

void Animator::OnRootMotion(Vector3 localDelta, Quaternion deltaRotation, float deltaTime) {
  // Turns the step from the object's axes into world axes: after a quarter turn about the vertical
  // axis, a forward step points sideways. It is stored before the applyRootMotion check, so
  // deltaPosition() reports it even when no receiver is called.
  deltaPosition_ = transform().rotation() * localDelta;
  deltaRotation_ = deltaRotation;
  if (!applyRootMotion) return;
  // By index: a receiver may add components to the object.
  for (std::size_t i = 0; i < object().components().size(); ++i) {
    Component& component = *object().components()[i];
    auto* receiver = ComponentAs<RootMotionReceiver>(component);
    if (receiver && Live(component))
      Guarded("root motion receiver",
              [&] { receiver->OnAnimatorMove(*this, deltaPosition_, deltaRotation, deltaTime); });
  }
}

void Animator::OnAnimationEvent(const AnimationEvent& event) {
  // The size is read again on each pass, as in OnRootMotion, so a receiver may add components
  // during the walk.
  for (std::size_t i = 0; i < object().components().size(); ++i) {
    Component& component = *object().components()[i];
    auto* receiver = ComponentAs<AnimationEventReceiver>(component);
    if (receiver && Live(component))
      Guarded("animation event receiver", [&] { receiver->OnAnimationEvent(*this, event); });
  }
}

}  // namespace quarnel
