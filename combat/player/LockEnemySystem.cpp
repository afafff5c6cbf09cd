/*
 * Switches a glow on an entity's renderers on or off to match its LockTarget flag.
 */
#include "combat/player/LockEnemySystem.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"

using quarnel::ecs::AllOf;

// Listens to both directions: gaining the lock turns the glow on, losing it turns the glow off. An
// entity that gets its renderers after the lock is caught too.
LockEnemySystem::LockEnemySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::LockTarget(), GameMatcher::Renderer()).AddedOrRemoved()) {}

bool LockEnemySystem::Filter(GameEntity* entity) {
  // A lost renderer also triggers the system, but leaves nothing to recolour.
  return entity->hasRenderer() && entity->renderer()->meshRenderer;
}

void LockEnemySystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // Reads the present state, not the event, so a lock gained and lost before this pass ends as
    // off.
    const bool locked = entity->isLockTarget();
    for (quarnel::render::MeshRenderer* renderer : *entity->renderer()->meshRenderer) {
      if (!renderer) continue;
      quarnel::render::Material* material = renderer->material();
      if (!material) continue;
      material->SetColor("_FresnelColor", {1, 1, 0, 1});
      if (locked)
        material->EnableKeyword("_USE_FRESNEL");
      else
        material->DisableKeyword("_USE_FRESNEL");
    }
  }
}
