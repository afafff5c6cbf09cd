/*
 * Describes the audio configuration, the pool and the sound behaviours to the global type
 * registry, by name and by pointers to their public members.
 */
#include "runtime/audio/RegisterAudioRuntimeTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/audio/AudioPointComposer.h"
#include "runtime/audio/PointClickSound.h"
#include "runtime/audio/SCRAudio.h"
#include "runtime/audio/SoundComposer.h"
#include "runtime/audio/SoundPool.h"
#include "runtime/audio/SoundReceiver.h"

void RegisterAudioRuntimeTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // One entry of the configuration; SCRAudio below holds a list of these, so both registrations
  // are needed to describe the asset.
  types.Register<AudioComp>("AudioComp")
      .Field("idName", &AudioComp::idName)
      .Field("clip", &AudioComp::clip)
      .Field("vol", &AudioComp::vol);
  types.Register<SCRAudio>("SCRAudio").Field("audios", &SCRAudio::audios);
  types.Register<SoundPool>("SoundPool")
      .Field("allSources", &SoundPool::allSources)
      .Field("readySources", &SoundPool::readySources);
  types.Register<SoundComposer>("SoundComposer").Field("currentSource", &SoundComposer::currentSource);
  // This type and SoundReceiver offer no fields and are registered by name alone.
  types.Register<AudioPointComposer>("AudioPointComposer");
  types.Register<SoundReceiver>("SoundReceiver");
  types.Register<PointClickSound>("PointClickSound").Field("clickSound", &PointClickSound::clickSound);
}
