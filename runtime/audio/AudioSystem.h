#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "platform/ecs/ReactiveSystem.h"

// Starts every requested sound on a free pooled source.
class AudioSystem final : public quarnel::ecs::ReactiveSystem<AudioEntity> {
 public:
  explicit AudioSystem(Contexts& contexts);

 protected:
  bool Filter(AudioEntity*) override { return true; }
  void Execute(const std::vector<AudioEntity*>& entities) override;

 private:
  AudioContext& audio_;
};
