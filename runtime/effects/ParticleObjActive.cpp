/*
 * Switches a list of particle systems on at once and off in two steps: emission stops first, then
 * a tween sequence hides their objects. The waiting sequence is held in seq_, so a later
 * Deactivate or the destruction of this object can end it.
 */
#include "runtime/effects/ParticleObjActive.h"

#include <algorithm>

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "runtime/shared/Helpers.h"

bool ParticleObjActive::Active() const {
  return object().activeSelf();
}

void ParticleObjActive::Emit(bool on) {
  if (!particles.empty() && particles.front()) particles.front()->Play(true);
  for (auto* p : particles) {
    if (p) p->emissionEnabled = on;
  }
}

void ParticleObjActive::Activate() {
  object().SetActive(true);
  for (auto* p : particles) {
    if (p) p->object().SetActive(true);
  }
  Emit(true);
}

void ParticleObjActive::Deactivate() {
  float longest = 0;
  for (auto* p : particles) {
    // Lifetimes of 0.5 and 2 give a wait of 2; null entries are skipped.
    if (p) longest = std::max(longest, p->main.startLifetime);
  }
  Emit(false);
  // A repeated switch-off starts the wait afresh instead of leaving two callbacks pending.
  CompletePending();
  seq_ = Helpers::GetSequence(*ContextsOf(object().engine()).game);
  // The callback holds a bare this, so a waiting sequence must be ended before the object goes;
  // OnDestroy does that.
  seq_->AppendInterval(longest).AppendCallback([this] {
    for (auto* p : particles) {
      if (p) p->object().SetActive(false);
    }
  });
}

// Ends a waiting switch-off without running it.
void ParticleObjActive::CompletePending() {
  if (seq_ && seq_->IsActive()) seq_->Complete(false);
  seq_.reset();
}
