#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "platform/ecs/Systems.h"

// At the clean-up, ends every sound whose source has stopped (or whose entity was marked) and gives the
// source back to the pool.
class AudioClearSystem final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit AudioClearSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  quarnel::ecs::Group<AudioEntity>& sounds_;
  std::vector<AudioEntity*> buffer_;
};
