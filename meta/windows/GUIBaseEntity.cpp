/*
 * Fills the handle list only while it is empty, and on destruction skips handles whose entity is
 * already gone.
 */
#include "meta/windows/GUIBaseEntity.h"

#include "data/EngineContexts.h"
#include "platform/engine/SceneObject.h"

void GUIBaseEntity::Start() {
  if (entity.empty()) entity = InitEntity();
}

void GUIBaseEntity::OnDestroy() {
  for (const AnyEntity& e : entity)
    if (quarnel::ecs::Entity* live = e.get()) live->Destroy();
  entity.clear();
}

Contexts& GUIBaseEntity::contexts() const {
  return ContextsOf(object().engine());
}
