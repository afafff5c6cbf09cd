#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "runtime/core/EntityComposer.h"

namespace quarnel::audio {
class AudioSource;
}

// A bindable object's own sound source: at every binding it becomes an Audio entity of its own, ended with
// the bound entity. The source must sit on a child of the object that carries the view: the clean-up
// switches a stopped source's object off, which would switch the whole view off.
class SoundComposer final : public EntityComposer {
 public:
  quarnel::audio::AudioSource* currentSource = nullptr;

  void InitComposer(GameEntity* entity) override;
  void DestroyComposer(GameEntity* entity) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  quarnel::ecs::EntityHandle<AudioEntity> soundEntity_;
};
