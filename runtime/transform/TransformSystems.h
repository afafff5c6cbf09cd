#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

class SelfPosSync;

// Attached entities are destroyed with their owner.
class AttachDeactiveSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AttachDeactiveSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  GameContext& game_;
};

// Attached entities are hidden and shown with their owner.
class AttachDisableSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AttachDisableSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  GameContext& game_;
};

// Objects that move themselves become their entity's position source.
class SelfSyncSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit SelfSyncSystem(Contexts& contexts);
  ~SelfSyncSystem() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  // The sources live as long as the tree, one per transform: a pooled object bound again reuses its own.
  std::unordered_map<const quarnel::Transform*, std::unique_ptr<SelfPosSync>> sources_;
};

// Keeps the follower lists in step with FollowObj.
class AddChildSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AddChildSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Copies each source's position into its entity when it moved.
class SyncPositionSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit SyncPositionSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};

// Places followers at their parent's position plus their offset.
class FollowObjSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit FollowObjSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
};

// Moves every visible object to its entity's position.
class PositionSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit PositionSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
};

// Trigger contacts live from the physics step that recorded them to the next cleanup.
class CleanCollisionsSystem final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit CleanCollisionsSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};

// Points closer than 1e-5 count as equal.
bool SamePosition(quarnel::Vector3 a, quarnel::Vector3 b);
