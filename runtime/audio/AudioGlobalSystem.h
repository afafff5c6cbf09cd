#pragma once

#include <string_view>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/Systems.h"

// The one audio listener ("__AudioListener", kept across scenes), moved to the play scene's listening
// point every pass.
class AudioGlobalSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::IExecuteSystem {
 public:
  static constexpr std::string_view ListenerName = "__AudioListener";

  explicit AudioGlobalSystem(Contexts& contexts);
  void Initialize() override;
  void Execute() override;

 private:
  AudioContext& audio_;
  quarnel::ecs::Group<GameEntity>& points_;
  quarnel::ecs::Group<AudioEntity>& listeners_;
};
