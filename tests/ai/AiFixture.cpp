/*
 * Builds a small headless world for AI tests and drives it frame by frame. The constructor
 * prepares layers, services and a baked floor, Player and Enemy then pair a scene object with an
 * entity through the view service, and AiTree builds the systems to run. Settle and Run both go
 * through Pass, which sets the clock before it executes the tree.
 */
#include "tests/ai/AiFixture.h"

#include "ai/core/AiStateFeature.h"
#include "ai/core/EnemiesType.h"
#include "ai/navigation/NavigationFeature.h"
#include "ai/types/AiTypeFeatures.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/BakeSettings.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "runtime/services/EngineNavigationService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"

using quarnel::Vector3;

namespace {
// Only "Death" drives a transition, from any state to "Die", and DeathPlayed checks for that
// state. The other parameters can be set but leave the machine where it is.
constexpr const char* kAnimator = R"({"kind": "animator",
  "parameters": [{"name": "Activated", "type": 2}, {"name": "AttackState", "type": 1},
                 {"name": "Death", "type": 3}, {"name": "Melee", "type": 3}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "length": 1}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Die", "clip": "Die"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Any", "to": "Die", "conditions": [{"parameter": "Death", "mode": 0}]}]})";
}  // namespace

AiFixture::AiFixture() {
  // Written before the restart so that the new engine starts with these layer names, which Layer
  // looks up later.
  h.WriteContent("Settings/Layers.json", R"({"kind": "layers", "names": {"Water": 4, "UI": 5, "Player": 8,
      "Enemy": 9, "Reward": 10, "Minimap": 11}})");
  h.RestartEngine();
  // The contexts are shared by the whole process, so entities left by an earlier test are cleared
  // before the services are built on them.
  contexts().Reset();
  services.engine = &h.engine();
  services.id = std::make_unique<IdService>(contexts());
  services.view = std::make_unique<EngineViewService>(contexts(), services);
  services.navigation = std::make_unique<EngineNavigationService>(contexts(), h.engine());
  services.saveLoader = std::make_unique<EntitySaveLoader>(h.engine().resources());
  services.content = ContentCatalogue::Of(h.engine());
  quarnel::navigation::BakeSource floor;
  floor.AddQuad(-30, -30, 30, 30, 0);
  // The local bake source hides the member of the same name, hence this->. The member keeps the
  // baked mesh so that RemoveFloor can take it out again.
  this->floor = &quarnel::navigation::Navigation::current().world().Bake(floor);
  quarnel::Time::BeginFrame(1.0 / 60.0, 1);
}

AiFixture::~AiFixture() {
  // The destructor body runs before the members are destroyed, so the entities go while the engine
  // and services still exist.
  contexts().Reset();
}

int AiFixture::Layer(const char* name) {
  return quarnel::Engine::current().layers().NameToLayer(name);
}

GameEntity* AiFixture::Player(Vector3 position) {
  quarnel::SceneObject& object = quarnel::Objects::Create("Player");
  object.SetLayer(Layer("Player"));
  object.transform().SetPosition(position);
  object.AddComponent<EngineView>();
  GameEntity* player = game().CreateEntity();
  services.view->RegisterView(player, object);
  player->isPlayer(true);
  return player;
}

GameEntity* AiFixture::Enemy(const std::string& type, Vector3 position, float need, bool awake) {
  quarnel::SceneObject& object = quarnel::Objects::Create("Enemy");
  object.SetLayer(Layer("Enemy"));
  object.transform().SetPosition(position);
  object.AddComponent<EngineView>();
  auto& agent = object.AddComponent<quarnel::navigation::NavMeshAgent>();
  auto& obstacle = object.AddComponent<quarnel::navigation::NavMeshObstacle>();
  auto& animator = object.AddComponent<quarnel::Animator>();
  animator.SetDescription(
      quarnel::AnimatorDescription::FromJson(nlohmann::ordered_json::parse(kAnimator), "test"));
  quarnel::SceneObject& muzzle = quarnel::Objects::Create("Muzzle");
  muzzle.transform().SetParent(&object.transform());
  // One unit above the enemy: an enemy at (2, 0, 3) gets its muzzle at (2, 1, 3).
  muzzle.transform().SetPosition(position + Vector3{0, 1, 0});

  GameEntity* enemy = game().CreateEntity();
  services.view->RegisterView(enemy, object);
  enemy->AddNavMeshAgent(&agent, Vector3::zero());
  enemy->AddNavMeshObstacle(&obstacle);
  enemy->AddAnimation(&animator);
  enemy->AddCharacter(nullptr, 3, nullptr, 360, 0, 0);
  enemy->AddWatchDirection({0, 1});
  GameEntity* weapon = game().CreateEntity();
  // The enemy refers to its weapon by id, not by pointer, so the weapon needs its id before
  // AddWeaponChoosen reads it. WeaponOf follows the same id back to the entity.
  weapon->AddId(services.id->GetNextId());
  weapon->AddWeaponShootPoint(&muzzle.transform(), &muzzle.transform());
  weapon->AddWeaponCooldown(0);
  enemy->AddWeaponChoosen(weapon->id()->value);
  enemy->AddRegisterEnemy(nullptr, 1, type, std::make_shared<std::vector<std::string>>(), 0, 1, nullptr);
  enemy->AddAI(need, {}, 0);
  EnemiesType::SetEnemyType(enemy, type);
  // An enemy that is not awake has everything else set up and lacks only this flag, so a test can
  // wake it later by setting it.
  if (awake) enemy->isAIActivated(true);
  return enemy;
}

GameEntity* AiFixture::WeaponOf(GameEntity* enemy) {
  return ContextsExtensions::GetEntityWithId(contexts().game, enemy->weaponChoosen()->choosenWeapon);
}

quarnel::Animator& AiFixture::AnimatorOf(GameEntity* enemy) {
  return *enemy->animation()->animator;
}

bool AiFixture::DeathPlayed(GameEntity* enemy) {
  quarnel::Animator& animator = AnimatorOf(enemy);
  // A trigger takes effect when the animator is stepped, so without this short step a "Death" just
  // set would not show yet. Each call therefore also moves the animation on by 0.01 seconds.
  animator.Step(0.01f);
  return animator.machine()->IsInState("Die");
}

quarnel::navigation::NavMeshAgent& AiFixture::AgentOf(GameEntity* enemy) {
  return *enemy->navMeshAgent()->agent;
}

void AiFixture::RemoveFloor() {
  quarnel::navigation::Navigation::current().world().Remove(*floor);
  // The mesh has left the navigation world, so the pointer is dropped. Call this at most once per
  // test, since the line above dereferences it.
  floor = nullptr;
}

int AiFixture::CountAssets(const std::string& asset) {
  int count = 0;
  // Counts entities that carry a LoadAsset component naming exactly this asset, so two entities
  // asking for the same one count as 2.
  for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::LoadAsset())).GetEntities())
    if (e->loadAsset()->asset == asset) ++count;
  return count;
}

void AiFixture::Wall(Vector3 center, Vector3 size, const char* layer) {
  quarnel::SceneObject& object = quarnel::Objects::Create("Wall");
  object.SetLayer(Layer(layer));
  object.transform().SetPosition(center);
  object.AddComponent<quarnel::physics::BoxCollider>().size = size;
  // Pushes the new position to the physics right away, so a test can query the wall without
  // running a physics step first.
  quarnel::physics::Physics::current().SyncTransforms();
}

std::unique_ptr<SystemTree> AiFixture::AiTree() {
  // The registry belongs to the fixture, so a second tree in the same test finds the types
  // registered and does not add them again. The common type stands for the whole set in this
  // check.
  if (registry.FeaturesOf(EnemiesType::AICOMMON).empty()) RegisterAiTypeFeatures(registry);
  auto tree = std::make_unique<SystemTree>("Update");
  tree->Add(std::make_shared<AiStateFeature>(contexts(), services, std::make_shared<SystemTree>("AI"),
                                             registry, true));
  tree->Add(std::make_shared<NavigationFeature>(contexts()));
  return tree;
}

void AiFixture::Pass(quarnel::ecs::Systems& tree, float dt) {
  // Static, so the clock carries on from one test to the next within the process. Compare time
  // differences in tests, not absolute times.
  static double now = 1;
  now += dt;
  quarnel::Time::BeginFrame(dt, now);
  tree.Execute();
  tree.Cleanup();
}

void AiFixture::Settle(quarnel::ecs::Systems& tree) {
  Pass(tree);
  Pass(tree);
}

void AiFixture::Run(quarnel::ecs::Systems& tree, float seconds, float dt) {
  // Runs whole passes, so the time can overshoot by part of a step: 0.1 seconds with a dt of 0.03
  // takes 4 passes and advances 0.12. Zero seconds runs none.
  for (float t = 0; t < seconds; t += dt) Pass(tree, dt);
}
