/*
 * Keeps the menu's preview hero, its weapon and its idle animation in step with the contexts. A
 * change of UiChooseHero makes CurrentPlayerSystem request a model; once that hero has a
 * WeaponHolder, RefreshChooseObj publishes its equipped weapon as ChoosenObj, and
 * CurrentPlayerWeaponHoldSystem puts the matching model in the hand. Separately, AnimPlayerSystem
 * copies the hero's animator to a Ui entity, on which UiAnimationStateSystem steps the idle
 * variant. The systems do not call each other: they pass work on through components, so replacing
 * a component is also the signal for the next system.
 */
#include "meta/menu/HeroPreviewSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/menu/MenuCatalogue.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

namespace {
// Heroes flagged for destruction are left out, and a requested one joins only when it gets its
// WeaponHolder.
quarnel::ecs::Group<GameEntity>& PreviewGroup(Contexts& contexts) {
  return contexts.game->GetGroup(
      quarnel::ecs::AllOf(GameMatcher::WeaponHolder()).NoneOf(GameMatcher::DestroyEntity()));
}
}  // namespace

CurrentPlayerSystem::CurrentPlayerSystem(Contexts& contexts, Services* services,
                                         quarnel::Transform* placeHolder)
    : ReactiveSystem(*contexts.ui, UiMatcher::UiChooseHero().Added()),
      _contexts(contexts),
      _services(services),
      _currentHolder(placeHolder),
      _playerGroup(PreviewGroup(contexts)) {}

// The replace sets off the first Execute, which requests the opening hero; 0 stands in when none
// has been chosen.
void CurrentPlayerSystem::Initialize() {
  const int hero = _contexts.global->hasChoosenHero() ? _contexts.global->choosenHero()->choosenHero : 0;
  _contexts.ui->ReplaceUiChooseHero(hero);
}

bool CurrentPlayerSystem::Filter(UiEntity* /*entity*/) {
  return true;
}

void CurrentPlayerSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
  const std::string path =
      "Player/" + MenuCatalogue::Get().PlayerGo(_contexts.ui->uiChooseHero()->choosenHero);
  _playerGroup.GetEntities(_buffer);
  // A hero with this model already on the stand ends the request here, so setting UiChooseHero to
  // the same value again does not reload it.
  for (GameEntity* e : _buffer)
    if (e->hasLoadAsset() && e->loadAsset()->asset == path) return;
  // The flag drops an entity out of _playerGroup, so the loop runs over the copy in _buffer and
  // not over the group.
  for (GameEntity* e : _buffer) e->isDestroyEntity(true);
  const quarnel::Vector3 position = _currentHolder ? _currentHolder->position() : quarnel::Vector3{};
  const quarnel::Quaternion rotation = _currentHolder ? _currentHolder->rotation() : quarnel::Quaternion{};
  GameEntity* hero = _contexts.game->CreateEntity();
  // The view service gives the entity its id, which the view binding needs.
  if (_services && _services->view)
    _services->view->AddLoadView(hero, path, position, rotation, _currentHolder);
  else
    hero->AddLoadAsset(path, position, rotation, _currentHolder);
}

RefreshChooseObj::RefreshChooseObj(Contexts& contexts)
    : _contexts(contexts),
      _global(contexts.global->CreateCollector(
          {quarnel::ecs::AnyOf(GlobalMatcher::WeaponsEquip(), GlobalMatcher::ChoosenHero()).Added()})),
      _ui(contexts.ui->CreateCollector({UiMatcher::UiChooseHero().Added()})),
      _game(contexts.game->CreateCollector({GameMatcher::WeaponHolder().Added()})) {}

void RefreshChooseObj::Execute() {
  if (_global->count() == 0 && _ui->count() == 0 && _game->count() == 0) return;
  // Cleared before the checks, so a trigger is spent even when data is missing. WeaponsEquip and
  // UiChooseHero are both watched, so the one that arrives last triggers again.
  Clear();
  if (!_contexts.global->hasWeaponsEquip() || !_contexts.ui->hasUiChooseHero()) return;
  const int hero = _contexts.ui->uiChooseHero()->choosenHero;
  // Replaced even if the key is unchanged, since the replace is what makes
  // CurrentPlayerWeaponHoldSystem fill a new hero's hand.
  _contexts.ui->ReplaceChoosenObj(_contexts.global->weaponsEquip()->GetChar(hero).equiped);
}

void RefreshChooseObj::Activate() {
  _global->Activate();
  _ui->Activate();
  _game->Activate();
}
void RefreshChooseObj::Deactivate() {
  _global->Deactivate();
  _ui->Deactivate();
  _game->Deactivate();
}
void RefreshChooseObj::Clear() {
  _global->ClearCollectedEntities();
  _ui->ClearCollectedEntities();
  _game->ClearCollectedEntities();
}

CurrentPlayerWeaponHoldSystem::CurrentPlayerWeaponHoldSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, UiMatcher::ChoosenObj().Added()),
      _contexts(contexts),
      _playerGroup(PreviewGroup(contexts)) {}

// Execute takes _buffer.front(), so the group must not be empty. A choice refused for want of a
// hero comes back when the hero's WeaponHolder triggers RefreshChooseObj.
bool CurrentPlayerWeaponHoldSystem::Filter(UiEntity* /*entity*/) {
  const bool craft =
      _contexts.ui->hasCrossmenuState() &&
      _contexts.ui->crossmenuState()->state == CrossmenuControllerTypes::ECrossmenuState::Craft;
  return _playerGroup.count() > 0 && !craft;
}

void CurrentPlayerWeaponHoldSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
  if (!_poolRoot) _poolRoot = &quarnel::Objects::Create("__WeaponPreviewPool");
  for (auto& [model, instance] : _weaponPool) {
    instance->SetActive(false);
    // Moved with its world placement kept, both ways: the model keeps its own size whatever the scale of
    // the hand it sits in, as a weapon does in a run.
    instance->transform().SetParent(&_poolRoot->transform(), true);
  }
  _playerGroup.GetEntities(_buffer);
  quarnel::Transform* holder = _buffer.front()->weaponHolder()->holder;
  GlobalContext& global = *_contexts.global;
  WeaponsEquipComponent::Character& hero =
      global.mutableWeaponsEquip()->GetChar(_contexts.ui->uiChooseHero()->choosenHero);
  auto weapon = hero.weapons.find(_contexts.ui->choosenObj()->choosen);
  if (weapon == hero.weapons.end()) {
    // Key 0 may be gone (fed to the craft): the equipped weapon, else any owned one.
    weapon = hero.weapons.find(hero.equiped);
    if (weapon == hero.weapons.end()) weapon = hero.weapons.begin();
    global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
    quarnel::Log::Error("Something went wrong with pistol");
    if (weapon == hero.weapons.end()) return;
  }
  // Weapons are looked up by their key in the hero's map but pooled by the model path of their id,
  // so two entries with one id share an instance.
  const std::string model = MenuCatalogue::Get().WeaponModel(weapon->second.id);
  // operator[] adds a null entry for a model not seen before. A failed load has to erase it,
  // because the loop at the top of Execute dereferences the pooled pointers unchecked.
  quarnel::SceneObject*& instance = _weaponPool[model];
  if (!instance) instance = quarnel::Objects::Instantiate(model, &_poolRoot->transform());
  if (!instance) {
    _weaponPool.erase(model);
    return;
  }
  instance->SetActive(true);
  instance->transform().SetParent(holder, true);
  instance->transform().SetLocalPosition({});
  instance->transform().SetLocalRotation({});
}

AnimPlayerSystem::AnimPlayerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Animation().Added()), _ui(*contexts.ui) {}

bool AnimPlayerSystem::Filter(GameEntity* /*entity*/) {
  return true;
}

void AnimPlayerSystem::Execute(const std::vector<GameEntity*>& entities) {
  if (!entities.front()->hasAnimation()) return;
  quarnel::Animator* animator = entities.front()->animation()->animator;
  auto& group = _ui.GetGroup(UiMatcher::Animation());
  // A later hero swaps only the animator and the idle state stays; the component change makes
  // UiAnimationStateSystem apply that state to the new animator and start a new 8 s wait.
  if (UiEntity* existing = group.GetSingleEntity()) {
    existing->ReplaceAnimation(animator);
    return;
  }
  UiEntity* entity = _ui.CreateEntity();
  entity->AddAnimation(animator);
  entity->AddAnimationIdleState(0, 0);
}

UiAnimationStateSystem::UiAnimationStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::AnimationIdleState(), UiMatcher::Animation()).Added()),
      _game(*contexts.game) {}

bool UiAnimationStateSystem::Filter(UiEntity* /*entity*/) {
  return true;
}

void UiAnimationStateSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    if (!entity->hasAnimationIdleState() || !entity->hasAnimation()) continue;
    const int state = entity->animationIdleState()->state;
    if (quarnel::Animator* animator = entity->animation()->animator) animator->SetInteger("IdleType", state);
    // One wait is held at a time: the old sequence is completed before the new one takes its
    // place.
    if (_pending) _pending->Complete(false);
    _pending = Helpers::GetSequence(_game);
    // The entity may be destroyed during the wait, so the callback holds a handle and checks it.
    // From state 0 it sets (0 + 1) % 3 + 1 = 2, then 1, 3 and 2 again; 0 does not return.
    const quarnel::ecs::EntityHandle<UiEntity> handle(entity);
    _pending->AppendInterval(8).AppendCallback([handle, state] {
      if (UiEntity* live = handle.get()) live->ReplaceAnimationIdleState(state, NextState(state));
    });
  }
}

void UiAnimationStateSystem::TearDown() {
  if (_pending) _pending->Complete(false);
  _pending = nullptr;
}
