#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/generated/components/GameSceneComponents.h"
#include "runtime/core/EntityComposer.h"

// Composers that hand authored parts of their object to the bound entity as one component each.

class IActive;
namespace quarnel {
class SceneObject;
class Transform;
namespace physics {
class CharacterController;
class Rigidbody;
}  // namespace physics
namespace render {
class LineRendererComponent;
class MeshRenderer;
class TrailRendererComponent;
}  // namespace render
namespace ui {
class Canvas;
}
}  // namespace quarnel

class AttackStateComposer final : public EntityComposer {
 public:
  float attackSpeed = 1;  // seconds one attack takes at animator speed 1
  void InitComposer(GameEntity* entity) override;
};

class BulletGenerComposer final : public EntityComposer {
 public:
  std::string hit;
  void InitComposer(GameEntity* entity) override;
};

// The entity's hit sphere, against every layer (mask -1).
class ColliderComposer final : public EntityComposer {
 public:
  float radius = 0;  // world units
  void InitComposer(GameEntity* entity) override;
};

class GunComposer final : public EntityComposer {
 public:
  quarnel::Transform* shootPoint = nullptr;
  void InitComposer(GameEntity* entity) override;
};

// Makes the object's health bar listen to the health of the entity the bound entity follows.
class HealthViewComposer final : public EntityComposer {
 public:
  quarnel::Behaviour* healthListener = nullptr;  // a behaviour that listens to Health changes
  void InitComposer(GameEntity* entity) override;
};

// Marks the bound entity DestroyEntity at once: objects that only show for a moment.
class InstaDisablerComposer final : public EntityComposer {
 public:
  void InitComposer(GameEntity* entity) override;
};

class LineComposer final : public EntityComposer {
 public:
  quarnel::render::LineRendererComponent* line = nullptr;
  void InitComposer(GameEntity* entity) override;
};

// The point a melee hit is checked around: this object's transform.
class MeleePointComposer final : public EntityComposer {
 public:
  float radius = 0;  // world units
  void InitComposer(GameEntity* entity) override;
};

class RageGoComposer final : public EntityComposer {
 public:
  IActive* go = nullptr;
  void InitComposer(GameEntity* entity) override;
};

// Hands the object's renderers to the hit flash and the target highlight.
class RendererComposer final : public EntityComposer {
 public:
  std::vector<quarnel::render::MeshRenderer*> mesh;
  void InitComposer(GameEntity* entity) override;

 private:
  // One list shared by every binding, made at the first one: the authored list never changes.
  std::shared_ptr<std::vector<quarnel::render::MeshRenderer*>> shared_;
};

// The object moves itself: it becomes its entity's position source (SelfSyncSystem).
class SelfSyncComposer final : public EntityComposer {
 public:
  void InitComposer(GameEntity* entity) override;
};

class SuicideWarningComposer final : public EntityComposer {
 public:
  quarnel::SceneObject* go = nullptr;
  void InitComposer(GameEntity* entity) override;
};

class SwordTrailComposer final : public EntityComposer {
 public:
  quarnel::render::TrailRendererComponent* trail = nullptr;
  void InitComposer(GameEntity* entity) override;
};

class WeaponCreateComposer final : public EntityComposer {
 public:
  quarnel::SceneObject* gun = nullptr;
  quarnel::Transform* shootPoint = nullptr;
  void InitComposer(GameEntity* entity) override;
};

class WeaponEffectComposer final : public EntityComposer {
 public:
  std::string effect;
  void InitComposer(GameEntity* entity) override;
};

class WeaponObjController final : public EntityComposer {
 public:
  quarnel::Transform* shootPoint = nullptr;
  void InitComposer(GameEntity* entity) override;
};

class WorldCanvasComposer final : public EntityComposer {
 public:
  quarnel::ui::Canvas* canvas = nullptr;
  quarnel::Transform* parent = nullptr;
  void InitComposer(GameEntity* entity) override;
};

// A behaviour without fields or operations; nothing refers to it.
class CurrentWeaponComposer final : public quarnel::Behaviour {};
