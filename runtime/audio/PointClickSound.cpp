#include "runtime/audio/PointClickSound.h"

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "runtime/audio/SoundRequest.h"

void PointClickSound::OnPointerClick(const quarnel::ui::PointerEventData& /*data*/) {
  RequestSound(*Contexts::sharedInstance().audio, clickSound, 1.0f, 1.0f, false, true);
}
