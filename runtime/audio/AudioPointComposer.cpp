#include "runtime/audio/AudioPointComposer.h"

#include "data/Contexts.h"

void AudioPointComposer::InitComposer(GameEntity* entity) {
  entity->AddAudioPoint(&transform());
}
