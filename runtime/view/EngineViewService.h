#pragma once

#include "runtime/services/IdService.h"
#include "runtime/services/Service.h"
#include "runtime/services/ServiceInterfaces.h"

// Binds scene objects to Game entities: from the pool by request, or objects that already exist.
class EngineViewService final : public Service, public IViewService {
 public:
  EngineViewService(Contexts& contexts, IdService& idService, IPoolService& poolService)
      : Service(contexts), _idService(idService), _poolService(poolService) {}

  int RegisterView(GameEntity* entity, quarnel::SceneObject& object) override;
  void LoadAssetView(const std::string& assetPath, Contexts& contexts, GameEntity* entity,
                     quarnel::Vector3 position, quarnel::Quaternion rotation,
                     quarnel::Transform* parent) override;
  int AddLoadView(GameEntity* to, const std::string& asset, quarnel::Vector3 position,
                  quarnel::Quaternion rotation, quarnel::Transform* parent) override;

 private:
  int EnsureId(GameEntity* entity);

  IdService& _idService;
  IPoolService& _poolService;
};

// The view on an object's root; an Error naming the object when it has none.
IView& ViewOf(quarnel::SceneObject& object);
