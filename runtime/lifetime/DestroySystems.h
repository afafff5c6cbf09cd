#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/MultiReactiveSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

// The staged destruction of Game entities: DestroyEntity -> Disable -> DisableDelay -> FullDisable (object
// off) -> FullDestroy -> removal in "Global Clean". Disable alone hides an object and shows it again.

// DestroyEntity added: the entity gets Disable.
class DisableDestorySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DisableDestorySystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Disable added: the object's IDelayDisable (DisableObject) stops its effect and its delay (seconds, 0
// without one) becomes DisableDelay, replacing one still counting. Disable removed: the delay goes and the
// object is shown again.
class DisableSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DisableSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Counts DisableDelay down by the scaled frame time (seconds); at zero the entity gets FullDisable.
class DisableDelaySystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit DisableDelaySystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};

// FullDisable switches the bound object off; its removal switches it on again.
class FullDisableSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FullDisableSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A DestroyEntity entity that reached FullDisable gets FullDestroy: its object is free for the pool.
class FullDestroySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FullDestroySystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A destroyed follower leaves its parent's list.
class DestroyChildSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DestroyChildSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A destroyed parent's followers stay where they are and follow nothing.
class DestroyEntityChilds final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DestroyEntityChilds(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Removes Game entities that reached FullDestroy and entities of the other contexts marked DestroyEntity.
class DestroyEntitySystem final : public quarnel::ecs::MultiReactiveSystem<quarnel::ecs::Entity> {
 public:
  explicit DestroyEntitySystem(Contexts& contexts);

 protected:
  bool Filter(quarnel::ecs::Entity* entity) override;
  void Execute(const std::vector<quarnel::ecs::Entity*>& entities) override;
};
