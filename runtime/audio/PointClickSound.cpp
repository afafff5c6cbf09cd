#include "runtime/audio/PointClickSound.h"

#include "data/Contexts.h"
#include "runtime/audio/SoundRequest.h"

void PointClickSound::OnPointerClick(const quarnel::ui::PointerEventData& /*data*/) {
  RequestSound(*Contexts::sharedInstance().audio, clickSound, 1.0f, 1.0f, false, true);
}
