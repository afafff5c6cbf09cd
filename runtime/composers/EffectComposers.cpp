/*
 * Restarts particle effects at each binding and tells the entity how long they need to end. The
 * looping kind registers itself on the entity so that Disable can later stop emission and return a
 * delay; the one-shot kind sets the entity's life time at once.
 */
#include "runtime/composers/EffectComposers.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/render/RenderComponents.h"

namespace {
void Restart(quarnel::render::ParticleSystemComponent* system) {
  if (!system) return;
  system->Clear(false);
  // Disable switches emission off, so a reused object would stay silent without this.
  system->emissionEnabled = true;
}
}  // namespace

void ParticleComposer::InitComposer(GameEntity* entity) {
  Restart(main);
  for (auto* system : other) Restart(system);
  entity->AddDisableObject(this);
}

float ParticleComposer::Disable() {
  const float delay = main ? main->main.startLifetime : 0.0f;
  if (main) main->emissionEnabled = false;
  for (auto* system : other)
    if (system) system->emissionEnabled = false;
  return delay;
}

void ParticleNoLoopComposer::InitComposer(GameEntity* entity) {
  entity->AddTime(0);
  entity->AddLifeTime(particle ? particle->main.startLifetime : 0.0f);
}
