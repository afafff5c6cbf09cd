#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "platform/ecs/ReactiveSystem.h"

class AudioSwitchStore;

// Sets the audio switches from the saved settings when "Global" initialises, and writes every later change
// of them back into the settings record.
class InitAudioSystem final : public quarnel::ecs::ReactiveSystem<AudioEntity>,
                              public quarnel::ecs::IInitializeSystem {
 public:
  // The store must outlive the system.
  InitAudioSystem(Contexts& contexts, AudioSwitchStore& store);
  void Initialize() override;

 protected:
  bool Filter(AudioEntity* entity) override { return entity->hasAudioSettings(); }
  void Execute(const std::vector<AudioEntity*>& entities) override;

 private:
  AudioContext& audio_;
  AudioSwitchStore& store_;
};
