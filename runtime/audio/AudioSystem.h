#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// Starts every requested sound on a free pooled source.
class AudioSystem final : public quarnel::ecs::ReactiveSystem<AudioEntity> {
 public:
  // Sounds are looked up in the audio configuration of the services' engine.
  AudioSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(AudioEntity*) override { return true; }
  void Execute(const std::vector<AudioEntity*>& entities) override;

 private:
  AudioContext& audio_;
  Services& services_;
};
