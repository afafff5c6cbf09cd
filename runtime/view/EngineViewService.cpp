/*
 * Joins entities to scene objects through the view on the object's root. AddLoadView only leaves a
 * request on the entity, which LoadAssetSystem later serves through LoadAssetView with a pooled
 * object, while RegisterView binds an existing object at once. The entity needs an Id before
 * InitView, which reads it.
 */
#include "runtime/view/EngineViewService.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"

IView& ViewOf(quarnel::SceneObject& object) {
  auto* view = object.GetComponent<IView>();
  if (!view)
    throw quarnel::Error(object.name() + " has no view", "bindable objects carry EngineView on their root");
  return *view;
}

// An Id the entity already has is kept, so references to it stay valid.
int EngineViewService::EnsureId(GameEntity* entity) {
  if (!entity->hasId()) entity->AddId(_services.id->GetNextId());
  return entity->id()->value;
}

int EngineViewService::AddLoadView(GameEntity* to, const std::string& asset, quarnel::Vector3 position,
                                   quarnel::Quaternion rotation, quarnel::Transform* parent) {
  const int id = EnsureId(to);
  to->AddLoadAsset(asset, position, rotation, parent);
  return id;
}

void EngineViewService::LoadAssetView(const std::string& assetPath, Contexts& contexts, GameEntity* entity,
                                      quarnel::Vector3 position, quarnel::Quaternion rotation,
                                      quarnel::Transform* parent) {
  // The pool gets the pose too, because InitView fills the entity's Position and Rotation from the
  // object's transform.
  quarnel::SceneObject& object = _services.pool->GetObject(assetPath, position, rotation);
  IView& view = ViewOf(object);
  // Comes before InitView so that the composers run there find the view on the entity.
  entity->AddView(&view);
  view.InitView(contexts, _services, entity, assetPath);
  object.transform().SetParent(parent, true);
  // Set again last, so that neither the composers nor the change of parent leave the object off
  // the requested pose.
  view.Position(position);
  view.Rotation(rotation);
}

int EngineViewService::RegisterView(GameEntity* entity, quarnel::SceneObject& object) {
  const int id = EnsureId(entity);
  IView& view = ViewOf(object);
  entity->AddView(&view);
  // With no asset path to record, the object's name takes its place.
  view.InitView(_contexts, _services, entity, object.name());
  return id;
}
