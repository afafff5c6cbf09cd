#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/ecs/MultiReactiveSystem.h"

// Holds every playing source's volume in line with the music and sound switches.
class SetAudioBySettings final : public quarnel::ecs::MultiReactiveSystem<AudioEntity> {
 public:
  explicit SetAudioBySettings(Contexts& contexts);

 protected:
  bool Filter(AudioEntity* entity) override;
  void Execute(const std::vector<AudioEntity*>& entities) override;

 private:
  void UpdateAllSounds(const AudioSettingsComponent& settings);

  AudioContext& audio_;
  quarnel::ecs::Group<AudioEntity>& sounds_;
  std::vector<AudioEntity*> buffer_;
};
