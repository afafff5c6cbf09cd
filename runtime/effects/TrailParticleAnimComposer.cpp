/*
 * Connects two named animation events of an entity to a trail effect. Awake records the full
 * length of each trail, InitComposer puts two callbacks in the entity's event table, and those
 * callbacks later run SetBegin and SetEnd. SetEnd shortens the trails to 0, so SetBegin depends on
 * the recorded lengths to restore them.
 */
#include "runtime/effects/TrailParticleAnimComposer.h"

#include <map>
#include <memory>

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/TweenLink.h"
#include "platform/tween/Tweens.h"
#include "runtime/shared/Helpers.h"

void TrailParticleAnimComposer::Awake() {
  begin_.clear();
  // A null trail still gets an entry, which keeps begin_ and trail aligned by index.
  for (auto* t : trail) begin_.push_back(t ? t->time : 0.0f);
}

void TrailParticleAnimComposer::InitComposer(GameEntity* entity) {
  // An existing table is extended in place, so callbacks added by others stay; a new one is made
  // only when the entity has none.
  auto table = entity->hasAnimCatchedCustomEvent() && entity->animCatchedCustomEvent()->action
                   ? entity->animCatchedCustomEvent()->action
                   : std::make_shared<std::map<std::string, std::function<void()>>>();
  // Checked before anything is added; the end name may not repeat the begin name either, as the table
  // would then hold only one of the two callbacks.
  for (const std::string* name : {&beginAnim, &endAnim}) {
    // Binding again to an entity whose table still holds these names also ends in this error.
    if (table->count(*name) || (name == &endAnim && endAnim == beginAnim)) {
      throw quarnel::Error("The animation event \"" + *name + "\" already has a callback on this entity",
                           "TrailParticleAnimComposer event names must be distinct");
    }
  }
  (*table)[beginAnim] = [this] { SetBegin(); };
  (*table)[endAnim] = [this] { SetEnd(); };
  entity->ReplaceAnimCatchedCustomEvent(table);
}

void TrailParticleAnimComposer::Emit() {
  for (auto* s : systems) {
    if (s) s->emissionEnabled = true;
  }
}

void TrailParticleAnimComposer::SetBegin() {
  object().SetActive(true);
  // Bounded by both sizes: before Awake has filled begin_, no trail is touched.
  for (std::size_t i = 0; i < trail.size() && i < begin_.size(); ++i) {
    if (trail[i]) trail[i]->time = begin_[i];
  }
  Emit();
}

void TrailParticleAnimComposer::SetEnd() {
  for (auto* t : trail) {
    if (!t) continue;
    // Runs from the trail's current time down to 0: with a trail time of 0.4 and a duration of
    // 0.2, the trail is gone after 0.2 seconds. The lambdas hold a bare pointer, hence the link to
    // the trail's object.
    auto shrink = quarnel::tweens::Float([t] { return t->time; }, [t](float v) { t->time = v; }, 0.0f, time);
    quarnel::LinkTo(*shrink, t->object());
  }
  Emit();
  quarnel::SequenceHandle seq = Helpers::GetSequence(*ContextsOf(object().engine()).game);
  // Waits as long as the shrinking takes, so the object is not hidden while the trails are still
  // visible.
  seq->AppendInterval(time).AppendCallback([this] { object().SetActive(false); });
  quarnel::LinkTo(*seq, object());
}
