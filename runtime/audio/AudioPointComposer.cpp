/*
 * Puts this object's transform on its entity as the audio point.
 */
#include "runtime/audio/AudioPointComposer.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

void AudioPointComposer::InitComposer(GameEntity* entity) {
  entity->AddAudioPoint(&transform());
}
