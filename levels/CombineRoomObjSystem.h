#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/Systems.h"

namespace quarnel::levels {

// Once the level stands: per room, the renderers under its obstacles and walls that share a material are
// merged into one "__GeneratedMesh" in world space (MergeLevelPieces, at the main camera's scale), and the
// members' renderers switched off. Groups of one are left alone; colliders stay.
class CombineRoomObjSystem final : public ecs::IInitializeSystem {
 public:
  explicit CombineRoomObjSystem(Contexts& contexts);
  void Initialize() override;

 private:
  ecs::Group<GameEntity>& _group;
};

}  // namespace quarnel::levels
