#pragma once

#include <vector>

#include "runtime/core/EntityComposer.h"
#include "runtime/core/SceneInterfaces.h"

namespace quarnel::render {
class ParticleSystemComponent;
}

// A looping effect: restarts at every binding and asks the destruction chain to wait until its last
// particle has died.
class ParticleComposer final : public EntityComposer, public IDelayDisable {
 public:
  quarnel::render::ParticleSystemComponent* main = nullptr;
  std::vector<quarnel::render::ParticleSystemComponent*> other;

  void InitComposer(GameEntity* entity) override;
  float Disable() override;
};

// A one-shot effect: the entity lives as long as one particle.
class ParticleNoLoopComposer final : public EntityComposer {
 public:
  quarnel::render::ParticleSystemComponent* particle = nullptr;

  void InitComposer(GameEntity* entity) override;
};
