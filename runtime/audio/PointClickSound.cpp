/*
 * Requests the effect named by clickSound, unlooped, in the audio context of the engine this
 * object belongs to.
 */
#include "runtime/audio/PointClickSound.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Audio/Audio.h"
#include "platform/engine/SceneObject.h"
#include "runtime/audio/SoundRequest.h"

void PointClickSound::OnPointerClick(const quarnel::ui::PointerEventData& /*data*/) {
  RequestSound(*ContextsOf(object().engine()).audio, clickSound, 1.0f, 1.0f, false, true);
}
