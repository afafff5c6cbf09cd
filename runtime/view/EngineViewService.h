#pragma once

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"

struct Services;

// Binds scene objects to Game entities: from the pool by request, or objects that already exist.
class EngineViewService final : public Service, public IViewService {
 public:
  // Ids and pooled objects come from `services`, which the views also hand to their composers.
  EngineViewService(Contexts& contexts, Services& services) : Service(contexts), _services(services) {}

  int RegisterView(GameEntity* entity, quarnel::SceneObject& object) override;
  void LoadAssetView(const std::string& assetPath, Contexts& contexts, GameEntity* entity,
                     quarnel::Vector3 position, quarnel::Quaternion rotation,
                     quarnel::Transform* parent) override;
  int AddLoadView(GameEntity* to, const std::string& asset, quarnel::Vector3 position,
                  quarnel::Quaternion rotation, quarnel::Transform* parent) override;

 private:
  int EnsureId(GameEntity* entity);

  Services& _services;
};

// The view on an object's root; an Error naming the object when it has none.
IView& ViewOf(quarnel::SceneObject& object);
