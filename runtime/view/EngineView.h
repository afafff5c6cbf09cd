#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/EntityComposer.h"
#include "runtime/core/IView.h"

// Hears when a pooled object stops being active or goes away, so the pool can offer it again without
// walking the whole list.
class IPoolSlotListener {
 public:
  virtual void OnPooledObjectOff(std::size_t index) = 0;
  virtual void OnPooledObjectGone(std::size_t index) = 0;

 protected:
  ~IPoolSlotListener() = default;
};

// The view on the root of every bindable object: binds it to an entity and runs its composers.
class EngineView final : public quarnel::Behaviour, public IView, public IGameDestroyEntityListener {
 public:
  std::vector<EntityComposer*> entityComposer;  // authored, in run order

  EngineView();
  ~EngineView() override;

  int Id() const override { return id_; }
  quarnel::Vector3 Position() const override;
  void Position(quarnel::Vector3 value) override;
  quarnel::Vector3 Forward() const override;
  void Forward(quarnel::Vector3 value) override;
  quarnel::Quaternion Rotation() const override;
  void Rotation(quarnel::Quaternion value) override;
  quarnel::SceneObject* Go() const override { return &object(); }
  bool Active() const override;
  void Active(bool value) override;
  GameEntity* Entity() const override { return entity_.get(); }
  int Layer() const override;
  bool HasLink() const override;
  const std::string& AssetPath() const override { return assetPath_; }
  void InitView(Contexts& contexts, Services& services, GameEntity* entity, const std::string& path) override;

  void OnDestroyEntity(GameEntity* entity) override;

  // Set by the pool when it makes the object, with the path it keeps the object for; the listener may end
  // before the object (scene change).
  void ListInPool(std::weak_ptr<IPoolSlotListener> listener, std::size_t index, std::string_view path);
  // True while a later switch-off is sure to be reported to the pool listener.
  bool ReportsSwitchOff() const { return onReported_ && !poolListener_.expired(); }

 protected:
  void OnEnable() override { onReported_ = true; }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DestroyComposers(GameEntity* entity);
  // Make the records a view's entity takes (its destroy listener list, its load request), so that binding
  // more views at once than ever makes none.
  void ReadyListenerRecords(GameContext& game);
  void ReadyLoadRecords(GameContext& game, std::size_t pathSize);

  int id_ = 0;
  quarnel::ecs::EntityHandle<GameEntity> entity_;
  std::string assetPath_;
  std::weak_ptr<IPoolSlotListener> poolListener_;
  std::size_t poolIndex_ = 0;
  bool onReported_ = false;  // OnEnable ran and OnDisable has not yet
};
