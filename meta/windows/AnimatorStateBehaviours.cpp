/*
 * Lets animator states finish a hide or set a parameter. The animator layer creates a behaviour
 * through the factories registered at the end, and its enter or exit callback then acts on the
 * object that owns the state machine. The object callbacks do nothing when there is no owner; the
 * parameter change works on the state machine itself and needs none.
 */
#include "meta/windows/AnimatorStateBehaviours.h"

#include <memory>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {
// Null for a state machine without an owner, which the callers check.
quarnel::SceneObject* ObjectOf(quarnel::StateMachine& animator) {
  return animator.owner() ? &animator.owner()->object() : nullptr;
}
}  // namespace

void AnimatorEnableStateGODisable::OnStateEnter(quarnel::StateMachine& animator) {
  if (quarnel::SceneObject* object = ObjectOf(animator)) object->SetActive(false);
}

void AnimatorEnableStateWindowDisable::OnStateEnter(quarnel::StateMachine& animator) {
  quarnel::SceneObject* object = ObjectOf(animator);
  if (!object) return;
  // The window is tried first because it switches off its canvas as well; a bare canvas is the
  // fallback for objects without such a window.
  if (auto* window = object->GetComponent<GUICrossmenuWindow>()) {
    window->DisableWindowAndCanvas();
  } else if (auto* canvas = object->GetComponent<quarnel::ui::Canvas>()) {
    canvas->SetEnabled(false);
  }
}

void AnimatorExitStateGODisable::OnStateExit(quarnel::StateMachine& animator) {
  if (quarnel::SceneObject* object = ObjectOf(animator)) object->SetActive(false);
}

void AnimatorExitStateDisable::OnStateExit(quarnel::StateMachine& animator) {
  quarnel::SceneObject* object = ObjectOf(animator);
  if (!object) return;
  // The entity is flagged rather than destroyed on the spot, and one that is already disabled is
  // left alone.
  if (GameEntity* entity = object->linkedEntity<GameEntity>(); entity && entity->isEnabled())
    entity->isDestroyEntity(true);
}

void AnimatorStateParameterChange::OnStateEnter(quarnel::StateMachine& animator) {
  animator.SetInteger(paremeter, lvl);
}

void RegisterAnimatorStateBehaviours() {
  auto& types = quarnel::StateBehaviourTypes::global();
  // The string is the lookup name, separate from the class name; the four factories that ignore
  // their JSON argument build behaviours without settings.
  types.Register("AnimatorEnableStateGODisable", [](const nlohmann::ordered_json&) {
    return std::make_unique<AnimatorEnableStateGODisable>();
  });
  types.Register("AnimatorEnableStateWindowDisable", [](const nlohmann::ordered_json&) {
    return std::make_unique<AnimatorEnableStateWindowDisable>();
  });
  types.Register("AnimatorExitStateGODisable", [](const nlohmann::ordered_json&) {
    return std::make_unique<AnimatorExitStateGODisable>();
  });
  types.Register("AnimatorExitStateDisable",
                 [](const nlohmann::ordered_json&) { return std::make_unique<AnimatorExitStateDisable>(); });
  types.Register("AnimatorStateParameterChange", [](const nlohmann::ordered_json& fields) {
    // An absent field takes the default given here, 0 for lvl, while a value of the wrong type
    // makes the JSON library throw.
    return std::make_unique<AnimatorStateParameterChange>(fields.value("paremeter", std::string()),
                                                          fields.value("lvl", 0));
  });
}
