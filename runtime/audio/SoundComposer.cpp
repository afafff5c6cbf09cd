/*
 * Gives a view's own audio source an Audio entity for each binding, and flags that entity for
 * destruction when the binding or the object ends. Awake drops a misplaced source by setting
 * currentSource to null, so InitComposer then creates nothing.
 */
#include "runtime/audio/SoundComposer.h"

#include "data/EngineContexts.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// The walk starts at the object itself and climbs to the root; a null candidate gives false.
bool IsSelfOrAncestor(const quarnel::SceneObject* candidate, const quarnel::SceneObject* object) {
  for (const quarnel::SceneObject* o = object; o; o = o->parent()) {
    if (o == candidate) return true;
  }
  return false;
}

}  // namespace

void SoundComposer::Awake() {
  if (currentSource && IsSelfOrAncestor(&currentSource->object(), &object())) {
    quarnel::Log::Error(
        "SoundComposer on \"" + object().name() +
        "\": its source sits on the view's own object; put it on a child. The source is ignored.");
    currentSource = nullptr;
  }
}

void SoundComposer::InitComposer(GameEntity* /*entity*/) {
  if (!currentSource) return;
  AudioEntity* sound = ContextsOf(object().engine()).audio->CreateEntity();
  sound->AddAudio(currentSource, currentSource->volume, 1.0f);
  // Without this flag the entity would pass SetAudioMusicSystem's filter and count as music.
  sound->isSound(true);
  soundEntity_ = sound;
}

void SoundComposer::DestroyComposer(GameEntity* /*entity*/) {
  if (AudioEntity* sound = soundEntity_.get()) sound->isDestroyEntity(true);
}

// The source goes with this object: the Audio entity must not keep pointing at it.
void SoundComposer::OnDestroy() {
  AudioEntity* sound = soundEntity_.get();
  if (!sound || !sound->hasAudio()) return;
  AudioComponent* audio = sound->mutableAudio();
  // A component that names another source by now keeps it, and its entity lives on.
  if (audio->source == currentSource) {
    audio->source = nullptr;
    sound->isDestroyEntity(true);
  }
}
