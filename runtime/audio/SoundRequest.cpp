/*
 * Stores the arguments as a SetSound component on a new Audio entity; no audio source is picked or
 * started here.
 */
#include "runtime/audio/SoundRequest.h"

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"

AudioEntity* RequestSound(AudioContext& audio, const std::string& name, float volume, float radius, bool loop,
                          bool sound) {
  AudioEntity* entity = audio.CreateEntity();
  entity->AddSetSound(name, volume, radius, false, loop, sound);
  return entity;
}
