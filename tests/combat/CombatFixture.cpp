/*
 * Sets up a headless engine, the shared contexts and the services, then builds small scenes whose
 * objects are bound to entities. Each helper that creates an object records it, so that ClearScene
 * can remove the scene between cases. Bound is the base step: characters and bullets start from it
 * and add their own components. Stepping a system tree, stepping the engine and setting the frame
 * clock are separate actions, and a test combines the ones it needs.
 */
#include "tests/combat/CombatFixture.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"

using quarnel::Vector3;

int CountingPhysics::SphereCast(Vector3 position, Vector3 direction, float radius,
                                std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) {
  // Counted before forwarding, so a cast that hits nothing counts too. Tests move objects through
  // their transforms between engine steps; the sync brings the colliders to those positions before
  // the query.
  ++casts;
  quarnel::physics::Physics::current().SyncTransforms();
  return engine_->SphereCast(position, direction, radius, buffer, layerMask);
}

void CountingPhysics::EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) {
  engine_->EmitCollision(current, hits);
}

// The layer file must be written before the restart so that the new engine starts with these
// names. The services come after it because they hold on to the engine, and the restart ends the
// previous one.
CombatFixture::CombatFixture() {
  h.WriteContent("Settings/Layers.json", R"({"kind": "layers", "names": {"Water": 4, "UI": 5, "Player": 8,
      "Enemy": 9, "Reward": 10, "Minimap": 11}})");
  h.RestartEngine();
  // The contexts are one shared instance, so entities from an earlier test would otherwise still
  // be matched by this test's systems.
  contexts().Reset();
  auto cast =
      std::make_unique<CountingPhysics>(std::make_unique<EnginePhysicsService>(contexts(), h.engine()));
  // The raw pointer is taken before ownership moves into `services`. It gives tests access to the
  // cast counter and is valid only while that service stays installed.
  physics = cast.get();
  services.physics = std::move(cast);
  services.engine = &h.engine();
  services.id = std::make_unique<IdService>(contexts());
  services.view = std::make_unique<EngineViewService>(contexts(), services);
  services.saveLoader = std::make_unique<EntitySaveLoader>(h.engine().resources());
  services.content = ContentCatalogue::Of(h.engine());
  SetFrameDelta(1.0f / 60.0f);
}

// The body of a destructor runs before the members are destroyed, so the entities are dropped
// while the engine and services are still there.
CombatFixture::~CombatFixture() {
  contexts().Reset();
}

void CombatFixture::ClearScene() {
  for (quarnel::SceneObject* object : objects) quarnel::Objects::Destroy(*object);
  // The objects end with the frame below, so the list is emptied to keep no pointers to them.
  objects.clear();
  h.Step();  // destruction happens at the end of a frame
}

int CombatFixture::Layer(const char* name) const {
  return quarnel::Engine::current().layers().NameToLayer(name);
}

GameEntity* CombatFixture::Bound(Vector3 position, int layer, Vector3 forward) {
  quarnel::SceneObject& object = quarnel::Objects::Create("Bound");
  objects.push_back(&object);
  object.SetLayer(layer);
  object.transform().SetPositionAndRotation(position, quarnel::Quaternion::LookRotation(forward));
  // The view component must be on the object before RegisterView links it to the entity. The
  // transform is set earlier still, so binding happens at the final position.
  object.AddComponent<EngineView>();
  GameEntity* entity = game().CreateEntity();
  services.view->RegisterView(entity, object);
  return entity;
}

GameEntity* CombatFixture::Character(Vector3 position, const char* layer, float health, bool ai, bool awake) {
  GameEntity* entity = Bound(position, Layer(layer));
  entity->AddHealth(health, health);
  if (ai) entity->AddAI(0, {}, 0);
  // `awake` matters only together with `ai`: without AI the entity never gets the activation flag,
  // whatever is passed.
  if (ai && awake) entity->isAIActivated(true);
  auto& capsule = entity->view()->view->Go()->AddComponent<quarnel::physics::CapsuleCollider>();
  // Raises the 2-high capsule by half its height, so its bottom rests on the given y and not its
  // middle. At y = 0 it spans 0 to 2.
  capsule.center = {0, 1, 0};
  return entity;
}

// A wall gets no view and no entity, so a cast can hit it but there is nothing behind it to
// damage.
void CombatFixture::Wall(Vector3 center, Vector3 size) {
  quarnel::SceneObject& wall = quarnel::Objects::Create("Wall");
  objects.push_back(&wall);
  wall.transform().SetPosition(center);
  wall.AddComponent<quarnel::physics::BoxCollider>().size = size;
}

GameEntity* CombatFixture::Bullet(Vector3 position, Vector3 velocity, float damage, int mask, int weapon) {
  // The facing comes from the velocity, so the velocity must not be zero.
  GameEntity* bullet = Bound(position, 0, velocity.normalized());
  bullet->isBullet(true);
  bullet->AddDamageDeal(damage);
  bullet->AddCollider(0.5f, mask);
  bullet->AddLifeTime(4);
  bullet->AddTime(0);
  bullet->AddTransformStraight(velocity);
  bullet->AddBulletGener("Effects/Impact");
  // A weapon of -1 leaves the owner component off entirely instead of storing -1 as an id.
  if (weapon != -1) bullet->AddWeaponOwner(weapon);
  return bullet;
}

void CombatFixture::Step(quarnel::ecs::Systems& tree) {
  tree.Execute();
  tree.Cleanup();
}

void CombatFixture::SetFrameDelta(float seconds) {
  // The clock is kept across tests so that the total time goes on rising, even though each test
  // sets up a new engine.
  static double now = 0;
  now += seconds;
  quarnel::Time::BeginFrame(seconds, now);
}
