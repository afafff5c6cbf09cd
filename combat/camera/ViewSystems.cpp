/*
 * Runs three visuals from entity components. Lightning lines have their two ends moved to the
 * transforms they join. A damage request flashes its target's materials white and back, and the
 * finished sequence stays on the target so that the next hit can replay it. Enemies that are not
 * yet activated are put to sleep with Disable, and a culling group then wakes or sleeps them as
 * their spheres enter or leave the camera's view. The flash tweens refer to materials directly, so
 * each sequence is linked to its character's object and component.
 */
#include "combat/camera/ViewSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Tweens.h"
#include "runtime/core/IView.h"
#include "runtime/effects/Electric.h"
#include "runtime/shared/Helpers.h"

using quarnel::Color;
using quarnel::ecs::AllOf;
using quarnel::render::MeshRenderer;

namespace {
constexpr float kFlashHalf = 0.1f;
constexpr float kFlashGap = 0.01f;
// A sphere this wide touches the view before the enemy in its middle does, so enemies wake while
// still off screen.
constexpr float kCullingRadius = 15;
constexpr const char* kAddColorKeyword = "_ADDCOLOR";
constexpr const char* kAddColorProperty = "_AddColorValue";

quarnel::SceneObject* ObjectOf(GameEntity* entity) {
  return entity && entity->hasView() && entity->view()->view ? entity->view()->view->Go() : nullptr;
}

// The material is captured by reference and has to outlive the tween; KeepWhileHeld ties the whole
// flash to the object that owns it.
std::shared_ptr<quarnel::Tween> ColorTo(quarnel::render::Material& material, Color end) {
  auto tween = quarnel::tweens::To<Color>([&material] { return material.GetColor(kAddColorProperty); },
                                          [&material](Color c) { material.SetColor(kAddColorProperty, c); },
                                          end, kFlashHalf);
  tween->SetEase(quarnel::Ease::Linear);
  return tween;
}
// A kept flash ends with the character's object (the materials go with it) or once the character no longer
// holds it.
void KeepWhileHeld(quarnel::Sequence& flash, GameEntity* character) {
  quarnel::SceneObject* object = ObjectOf(character);
  // Without an object there is nothing to look up, so the world stays null and only the holder
  // test decides.
  quarnel::World* world = object ? &quarnel::Engine::current().world() : nullptr;
  // The flash is captured by address, because a shared pointer stored inside its own sequence
  // would keep it alive forever.
  flash.SetLink(
      [&flash, world, id = object ? object->id() : 0, holder = quarnel::ecs::EntityHandle(character)] {
        const GameEntity* held = holder.get();
        // Comparing addresses tells this flash from a later one put in its place, so a replaced
        // sequence ends even though the character still has the component.
        return held && held->hasDamageTweener() && held->damageTweener()->tween.get() == &flash &&
               (!world || world->FindLive(id));
      });
}
}  // namespace

LineFollowSystem::LineFollowSystem(Contexts& contexts)
    : _lines(contexts.game->GetGroup(AllOf(GameMatcher::ElectricGraph(), GameMatcher::Line()))) {}

void LineFollowSystem::Execute() {
  // With no lines left, the liveness state is reset so that nothing carries over to later lines.
  if (_lines.count() == 0) {
    _live = {};
    return;
  }
  for (GameEntity* entity : _lines.GetEntities()) {
    Electric* electric = entity->electricGraph()->electric;
    if (!electric) continue;
    const auto* line = entity->line();
    // The ends are checked separately: when one transform is gone, that end stays at its last
    // position while the other still follows.
    if (electric->transformPointA && _live.Alive(line->from))
      electric->transformPointA->SetPosition(line->from->position());
    if (electric->transformPointB && _live.Alive(line->to))
      electric->transformPointB->SetPosition(line->to->position());
  }
}

DamageAnimSystem::DamageAnimSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SetDamage().Added()), _game(*contexts.game) {}

// Requires a live target with a non-empty renderer list, because Execute dereferences that list
// without testing the pointer again.
bool DamageAnimSystem::Filter(GameEntity* entity) {
  if (!entity->hasSetDamage()) return false;
  GameEntity* target = entity->setDamage()->entity.get();
  return target && target->hasRenderer() && target->renderer()->meshRenderer &&
         !target->renderer()->meshRenderer->empty();
}

void DamageAnimSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* request : entities) {
    GameEntity* target = request->setDamage()->entity.get();
    if (!target || !target->hasRenderer()) continue;
    // The renderers' own materials, so one character's flash never shows on another.
    _materials.clear();
    for (MeshRenderer* renderer : *target->renderer()->meshRenderer)
      if (renderer)
        if (quarnel::render::Material* material = renderer->material()) _materials.push_back(material);
    // Needed before a replay as well as a new flash, since a completed flash has switched the
    // keyword off.
    for (quarnel::render::Material* material : _materials) material->EnableKeyword(kAddColorKeyword);
    // Each character keeps its flash and plays it again from the start on every hit, where a new one would
    // look the same: its tweens to white take the colours the materials have at that moment. Remaking it
    // per hit would leave the old one's tweens in memory beside the new ones for a while.
    if (target->hasDamageTweener()) {
      // A sequence that is no longer active can not be replayed; the code then falls through and
      // puts a new one in its place.
      if (const auto& kept = target->damageTweener()->tween; kept && kept->IsActive()) {
        kept->Replay();
        continue;
      }
    }
    auto sequence = Helpers::GetSequence(_game);
    if (target->hasDamageTweener())
      target->ReplaceDamageTweener(sequence);
    else
      target->AddDamageTweener(sequence);
    for (quarnel::render::Material* material : _materials)
      sequence->Insert(0, ColorTo(*material, Color::white()));
    sequence->AppendInterval(kFlashGap);
    // Each return to black ends with the sequence and switches its own material's keyword off; a callback
    // per material holds one pointer, where one for all would copy the list to the heap on every hit.
    for (quarnel::render::Material* material : _materials) {
      auto back = ColorTo(*material, Color::black());
      back->OnComplete([material] { material->DisableKeyword(kAddColorKeyword); });
      // Inserted at 0.1 s, when the tweens to white have ended, so the return finishes at 0.2 s.
      sequence->Insert(kFlashHalf, std::move(back));
    }
    // A sequence that killed itself on completion could not be replayed by the next hit.
    sequence->SetAutoKill(false);
    // Has to come after the component is set, because the link holds only while the target's
    // DamageTweener is this very sequence.
    KeepWhileHeld(*sequence, target);
  }
}

CullCharactersSystem::CullCharactersSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AI(), GameMatcher::View()).Added()),
      _enemies(contexts.game->GetGroup(AllOf(GameMatcher::AI(), GameMatcher::View()))),
      _followCameras(contexts.game->GetGroup(AllOf(GameMatcher::Camera(), GameMatcher::VirtualCamera()))),
      _culling(std::make_unique<quarnel::render::CullingGroup>()) {
  // The callback holds this, so the system has to stay at one address; it owns the culling group,
  // which therefore does not outlive it.
  _culling->onStateChanged = [this](const quarnel::render::CullingGroupEvent& event) {
    OnStateChanged(event);
  };
}

CullCharactersSystem::~CullCharactersSystem() = default;

// Ends the visibility callbacks early; an Execute that still comes afterwards sees the null
// pointer and returns.
void CullCharactersSystem::TearDown() {
  _culling.reset();
}

bool CullCharactersSystem::Filter(GameEntity*) {
  return true;
}

// The collected entities are ignored: a change in the group can shift the indices, so the whole
// list is built again from the current enemies. The sphere centres are the positions at the moment
// of this call.
void CullCharactersSystem::Execute(const std::vector<GameEntity*>&) {
  if (!_culling) return;
  // Only the first rig camera is used, and a missing one leaves the culling group's target as it
  // was.
  for (GameEntity* camera : _followCameras.GetEntities()) {
    if (camera->camera()->camera) _culling->setTargetCamera(&camera->camera()->camera->camera());
    break;
  }
  _spheres.clear();
  _sphereEnemies.clear();
  for (GameEntity* enemy : _enemies.GetEntities()) {
    // A new enemy sleeps until the culling group reports it visible, while one already activated
    // stays as it is.
    if (!enemy->isAIActivated()) enemy->isDisable(true);
    const quarnel::Vector3 centre =
        enemy->hasPosition() ? enemy->position()->Value() : enemy->view()->view->Position();
    // Both lists grow together, so sphere 3 belongs to enemy 3; OnStateChanged relies on that
    // match to turn an event's index into an enemy.
    _spheres.push_back({centre, kCullingRadius});
    _sphereEnemies.emplace_back(enemy);
  }
  _culling->SetBoundingSpheres(_spheres.data(), static_cast<int>(_spheres.size()));
}

// An event may name an enemy that has since been destroyed, activated or taken out of the group;
// such events are dropped. An activated enemy is therefore not put back to sleep when it leaves
// the view.
void CullCharactersSystem::OnStateChanged(const quarnel::render::CullingGroupEvent& event) {
  if (event.index < 0 || event.index >= static_cast<int>(_sphereEnemies.size())) return;
  GameEntity* enemy = _sphereEnemies[static_cast<std::size_t>(event.index)].get();
  if (!enemy || enemy->isAIActivated() || !_enemies.ContainsEntity(enemy)) return;
  enemy->isDisable(!event.hasBecomeVisible());
}
