/*
 * Drives the play camera through one game entity that carries the main camera, the virtual rig and
 * the zoom state. CameraFollowSystem::Initialize creates that entity, so it has to run before
 * CameraGroupSystem::Initialize, which returns without touching the rig when it finds none. The
 * per-frame systems look the entity up through groups and skip the frame when it is absent. Damage
 * requests become shake entities, whose magnitudes are summed into the rig's noise gain. The rig's
 * target group is rebuilt with the player first, and the minimap camera follows that first target.
 */
#include "combat/camera/CameraSystems.h"

#include <functional>
#include <memory>

#include "combat/camera/CameraZoom.h"
#include "combat/camera/SCRCameraConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/SmoothDamp.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/RenderComponents.h"
#include "runtime/core/IView.h"
#include "runtime/effects/VirtualCamActor.h"

using quarnel::Quaternion;
using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
constexpr float kSmoothTime = 1;
constexpr float kPlayerWeight = 1;
constexpr float kTargetWeight = 0.35f;
constexpr float kGroupRadius = 7;
constexpr Vector3 kMinimapHeight{0, 20, 0};

// Takes whichever entity the group yields first, or null when it is empty; callers treat the
// player and the camera as single.
GameEntity* FirstOf(quarnel::ecs::Group<GameEntity>& group) {
  for (GameEntity* e : group.GetEntities()) return e;
  return nullptr;
}

// Gives null at a missing link: no entity, no view component, or a view component with no view
// set.
quarnel::SceneObject* ObjectOf(GameEntity* entity) {
  return entity && entity->hasView() && entity->view()->view ? entity->view()->view->Go() : nullptr;
}

// A routine that waits one step, then switches the object (if it still exists in its world) on.
std::function<bool()> SwitchOnNextFrame(quarnel::SceneObject& object) {
  // The counter is shared on the heap because copies of a std::function copy its captures, and
  // each copy has to count the same steps.
  auto steps = std::make_shared<int>(0);
  // The object is remembered by id, not by address, so one destroyed during the wait is simply not
  // found. The world is held by reference and has to outlive the routine.
  return [&world = object.engine().world(), id = object.id(), steps] {
    // The first call returns true to keep waiting; the second switches the object on and returns
    // false to finish.
    if (++*steps == 1) return true;
    if (*steps == 2)
      if (quarnel::SceneObject* live = world.FindLive(id)) live->SetActive(true);
    return false;
  };
}
}  // namespace

// Dead and disabled enemies stay out of the enemy group, so they do not pull the zoom outward.
CameraFollowSystem::CameraFollowSystem(Contexts& contexts, const SCRCameraConfig& config)
    : _contexts(contexts),
      _config(config),
      _players(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::View()))),
      _enemies(contexts.game->GetGroup(
          AllOf(GameMatcher::AI(), GameMatcher::View()).NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _cameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::CameraFollow()))) {}

// When a scene part is missing it returns before creating the entity, which leaves Execute with no
// camera from here to move.
void CameraFollowSystem::Initialize() {
  quarnel::render::CameraComponent* mainCamera = quarnel::render::CameraComponent::main();
  auto* actor = quarnel::Objects::FindOfType<VirtualCamActor>();
  if (!mainCamera || !actor || !actor->main || !actor->composer) {
    quarnel::Log::Error(
        "CameraFollowSystem: the scene lacks a main camera or a VirtualCamActor with its rig; "
        "the play camera stays where it is");
    return;
  }
  GameEntity* camera = _contexts.game->CreateEntity();
  camera->AddVirtualCamera(actor->main, actor->composer);
  camera->isSelfSyncPos(true);
  camera->AddCamera(mainCamera);
  // The zoom starts at rest: minimum distance and zero damping velocity.
  camera->AddCameraFollow(_config.minDistance, 0);
}

void CameraFollowSystem::Execute() {
  GameEntity* camera = FirstOf(_cameras);
  quarnel::SceneObject* playerObject = ObjectOf(FirstOf(_players));
  if (!camera || !playerObject || !camera->camera()->camera) return;
  const Quaternion rotation = Quaternion::Euler(_config.rotation);
  const Vector3 forward = rotation * Vector3::forward();

  const GameEntity* player = FirstOf(_players);
  // Enemy distances are measured between entity positions, so the player's Position component is
  // preferred; the object's transform stands in when there is none.
  const Vector3 from =
      player->hasPosition() ? player->position()->Value() : playerObject->transform().position();
  // Clearing keeps the vector's capacity, so a steady number of enemies needs no new allocation
  // each frame.
  _enemyPositions.clear();
  for (GameEntity* enemy : _enemies.GetEntities())
    if (enemy->hasPosition()) _enemyPositions.push_back(enemy->position()->Value());
  const float target = ZoomTargetDistance(_config.minDistance, _config.maxDistance,
                                          FarthestInZoomRange(from, _enemyPositions));

  auto* follow = camera->mutableCameraFollow();
  // The damping velocity lives in the component between frames; without it each frame would start
  // from rest and the zoom would lose its smooth approach.
  follow->currentDistance = quarnel::SmoothDamp(follow->currentDistance, target, follow->velocityDistance,
                                                kSmoothTime, quarnel::Time::deltaTime());
  // Steps back from the player along the camera's own forward axis, which keeps the player on the
  // centre line of the view at any zoom. With a distance of 10 and a forward of (0, -0.6, 0.8),
  // the camera sits at the player plus (0, 6, -8).
  camera->camera()->camera->object().transform().SetPositionAndRotation(
      playerObject->transform().position() - forward * follow->currentDistance, rotation);
}

CameraGroupSystem::CameraGroupSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::CharacterTarget().Added()),
      _contexts(contexts),
      _players(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::View()))),
      _cameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::VirtualCamera()))) {}

void CameraGroupSystem::Initialize() {
  GameEntity* camera = FirstOf(_cameras);
  GameEntity* player = FirstOf(_players);
  if (!camera || !camera->virtualCamera()->main || !camera->virtualCamera()->composer ||
      !camera->camera()->camera)
    return;
  quarnel::VirtualCamera& rig = *camera->virtualCamera()->main;
  quarnel::CameraTargetGroup& group = *camera->virtualCamera()->composer;
  quarnel::SceneObject& mainCamera = camera->camera()->camera->object();

  // Both objects stay off while the targets and the pose are set, so neither works from a
  // half-built rig.
  rig.object().SetActive(false);
  mainCamera.SetActive(false);
  rig.InvalidatePreviousState();
  if (player) Rebuild(*player);
  // Puts the group on the player before the rig is told to follow it; otherwise the rig would
  // start from wherever the group stood in the scene.
  if (quarnel::Transform* first = group.firstTarget())
    group.object().transform().SetPosition(first->position());
  rig.Follow(&group.object().transform());
  rig.LookAt(&group.object().transform());
  rig.object().SetActive(true);
  // The wait is handed to the Global context as an Enumerator entity, so the main camera stays off
  // until that routine has been stepped twice.
  _contexts.global->CreateEntity()->AddEnumerator(SwitchOnNextFrame(mainCamera));
}

// Drops entities that lost their target component after the change was collected.
bool CameraGroupSystem::Filter(GameEntity* entity) {
  return entity->hasCharacterTarget();
}

void CameraGroupSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Characters other than the player may carry a target too: the rig frames the player's.
  for (GameEntity* entity : entities) {
    if (!entity->isPlayer()) continue;
    Rebuild(*entity);
    // One rebuild is enough, because Rebuild reads the player's present target and not the event.
    return;
  }
}

// Starts from an empty group so that a former target does not linger. The player must be added
// first: Initialize and the minimap camera both rely on firstTarget being the player.
void CameraGroupSystem::Rebuild(GameEntity& player) {
  GameEntity* camera = FirstOf(_cameras);
  quarnel::SceneObject* playerObject = ObjectOf(&player);
  if (!camera || !camera->virtualCamera()->composer || !playerObject) return;
  quarnel::CameraTargetGroup& group = *camera->virtualCamera()->composer;
  group.Clear();
  group.AddTarget(playerObject->transform(), kPlayerWeight, kGroupRadius);
  // A targetEntity of -1 means no target, which leaves the player framed alone.
  if (!player.hasCharacterTarget() || player.characterTarget()->targetEntity == -1) return;
  GameEntity* target =
      ContextsExtensions::GetEntityWithId(_contexts.game, player.characterTarget()->targetEntity);
  // An id that no longer resolves, or an entity without a view, also leaves the player alone in
  // the group.
  if (quarnel::SceneObject* targetObject = ObjectOf(target))
    group.AddTarget(targetObject->transform(), kTargetWeight, kGroupRadius);
}

CameraShakeSystem::CameraShakeSystem(Contexts& contexts)
    : _shakes(contexts.game->GetGroup(AllOf(GameMatcher::Shake()).NoneOf(GameMatcher::DestroyEntity()))),
      _cameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::VirtualCamera()))) {}

void CameraShakeSystem::Execute() {
  GameEntity* camera = FirstOf(_cameras);
  if (!camera || !camera->virtualCamera()->main) return;
  quarnel::VirtualCamera& rig = *camera->virtualCamera()->main;
  // Read before the first write below. Reading it again on a later pass would take in the shakes
  // already added, and the gain would climb every frame.
  if (!_restGain) _restGain = rig.amplitudeGain;
  float gain = *_restGain;
  // With a resting gain of 0.5, one critical and one normal hit alive give 0.5 + 4 + 1 = 5.5; once
  // both are gone the gain is 0.5 again.
  for (GameEntity* shake : _shakes.GetEntities()) gain += shake->shake()->magnitude;
  rig.amplitudeGain = gain;
}

CameraDamageShakeSystem::CameraDamageShakeSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SetDamage().Added()), _contexts(contexts) {}

// No check is needed, since Execute reads only the critical flag and not the damage component.
bool CameraDamageShakeSystem::Filter(GameEntity*) {
  return true;
}

void CameraDamageShakeSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* request : entities) {
    // Each request gets an entity of its own, so hits that overlap in time add up in
    // CameraShakeSystem.
    GameEntity* shake = _contexts.game->CreateEntity();
    shake->AddShake(request->isCritDamage() ? 4.0f : 1.0f);
    shake->AddLifeTime(0.2f);
    shake->AddTime(0);
  }
}

CameraMinimapFollowSystem::CameraMinimapFollowSystem(Contexts& contexts)
    : _minimapCameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::MinimapCamer()))),
      _followCameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::VirtualCamera()))) {}

// Only the position is written, so the minimap camera keeps its rotation. Nothing moves until the
// rig's group has a target.
void CameraMinimapFollowSystem::Execute() {
  GameEntity* minimap = FirstOf(_minimapCameras);
  GameEntity* follow = FirstOf(_followCameras);
  if (!minimap || !follow || !minimap->camera()->camera || !follow->virtualCamera()->composer) return;
  quarnel::Transform* first = follow->virtualCamera()->composer->firstTarget();
  if (!first) return;
  minimap->camera()->camera->object().transform().SetPosition(first->position() + kMinimapHeight);
}
