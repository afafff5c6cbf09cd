/*
 * Creates a listener object at start and publishes it as an audio entity; each pass then finds
 * that entity and the scene's audio point through their groups and copies the point's position to
 * the listener.
 */
#include "runtime/audio/AudioGlobalSystem.h"

#include <string>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

AudioGlobalSystem::AudioGlobalSystem(Contexts& contexts)
    : audio_(*contexts.audio),
      points_(contexts.game->GetGroup(GameMatcher::AudioPoint())),
      listeners_(contexts.audio->GetGroup(AudioMatcher::AudioListener())) {}

void AudioGlobalSystem::Initialize() {
  quarnel::SceneObject& object = quarnel::Objects::Create(std::string(ListenerName));
  auto& listener = object.AddComponent<quarnel::audio::AudioListener>();
  quarnel::Objects::DontDestroyOnLoad(object);
  // The group in Execute finds the listener through this entity; without it the listener would
  // never move.
  audio_.CreateEntity()->AddAudioListener(&listener);
}

void AudioGlobalSystem::Execute() {
  GameEntity* point = points_.GetSingleEntity();
  // Without a point, the listener stays where it was last put.
  if (!point) return;
  AudioEntity* holder = listeners_.GetSingleEntity();
  quarnel::Transform* target = point->audioPoint()->t;
  if (!holder || !target) return;
  quarnel::audio::AudioListener* listener = holder->audioListener()->listener;
  listener->transform().SetPosition(target->position());
}
