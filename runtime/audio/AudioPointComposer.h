#pragma once

#include "runtime/core/EntityComposer.h"

// Marks the play scene's listening point: the audio listener follows this object.
class AudioPointComposer final : public EntityComposer {
 public:
  void InitComposer(GameEntity* entity) override;
};
