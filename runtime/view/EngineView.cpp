#include "runtime/view/EngineView.h"

#include <algorithm>

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"

using quarnel::Quaternion;
using quarnel::Vector3;

namespace {
// Views that exist: at most that many are bound at once, each listening for its entity's end.
std::size_t viewsAlive = 0;
// The longest path a pool has kept objects for.
std::size_t longestPooledPath = 0;
}  // namespace

EngineView::EngineView() {
  ++viewsAlive;
}

EngineView::~EngineView() {
  --viewsAlive;
}

Vector3 EngineView::Position() const {
  return transform().position();
}
void EngineView::Position(Vector3 value) {
  transform().SetPosition(value);
}
Vector3 EngineView::Forward() const {
  return transform().forward();
}
void EngineView::Forward(Vector3 value) {
  transform().SetForward(value);
}
Quaternion EngineView::Rotation() const {
  return transform().rotation();
}
void EngineView::Rotation(Quaternion value) {
  transform().SetRotation(value);
}
bool EngineView::Active() const {
  return object().activeSelf();
}
void EngineView::Active(bool value) {
  object().SetActive(value);
}
int EngineView::Layer() const {
  return object().layer();
}
bool EngineView::HasLink() const {
  return object().linkedEntity<GameEntity>() != nullptr;
}

void EngineView::InitView(Contexts& contexts, Services& services, GameEntity* entity,
                          const std::string& path) {
  LeaveLists();  // the last entity's list no longer calls this view
  entity_ = entity;
  entity->AddGameDestroyEntityListener(this);
  id_ = entity->id()->value;
  entity->AddPosition(transform().position());
  entity->AddRotation(transform().rotation());
  for (EntityComposer* composer : entityComposer) {
    if (!composer) throw quarnel::Error(object().name() + " has Null entity composer");
    composer->Compose(entity, contexts, services);
  }
  assetPath_ = path;
}

void EngineView::OnDestroyEntity(GameEntity* entity) {
  // An object freed and bound again before the event arrives belongs to its new entity.
  if (entity != entity_.get()) return;
  if (HasLink()) object().UnlinkEntity();
  DestroyComposers(entity);
}

void EngineView::ListInPool(std::weak_ptr<IPoolSlotListener> listener, std::size_t index,
                            std::string_view path) {
  poolListener_ = std::move(listener);
  poolIndex_ = index;
  assetPath_.reserve(path.size());  // the pool hands it out for this path, so binding it copies into room
  GameContext& game = *ContextsOf(object().engine()).game;
  ReadyListenerRecords(game);
  ReadyLoadRecords(game, path.size());
}

void EngineView::ReadyListenerRecords(GameContext& game) {
  constexpr int kSlot = GameComponentsLookup::GameDestroyEntityListener;
  // A record given back keeps its list, and the next entity to listen reuses it.
  while (game.recordsMade(kSlot) < viewsAlive) {
    auto* record = game.MakePooledRecord<GameDestroyEntityListenerComponent>(kSlot);
    record->value = std::make_shared<std::vector<IGameDestroyEntityListener*>>();
    record->value->reserve(1);
  }
}

void EngineView::ReadyLoadRecords(GameContext& game, std::size_t pathSize) {
  constexpr int kSlot = GameComponentsLookup::LoadAsset;
  // An entity asking for a view keeps its request for life, and any spare record may be handed any pooled
  // path: the spares and the records made ahead get room for the longest path the pools keep.
  longestPooledPath = std::max(longestPooledPath, pathSize);
  for (quarnel::ecs::IComponent* spare : game.GetComponentPool(kSlot))
    static_cast<LoadAssetComponent*>(spare)->asset.reserve(longestPooledPath);
  while (game.recordsMade(kSlot) < viewsAlive)
    game.MakePooledRecord<LoadAssetComponent>(kSlot)->asset.reserve(longestPooledPath);
}

void EngineView::OnDisable() {
  onReported_ = false;
  if (auto listener = poolListener_.lock()) listener->OnPooledObjectOff(poolIndex_);
}

void EngineView::OnDestroy() {
  if (auto listener = poolListener_.lock()) listener->OnPooledObjectGone(poolIndex_);
  GameEntity* entity = entity_.get();
  DestroyComposers(entity);
  if (HasLink()) object().UnlinkEntity();
  if (entity && entity->hasView()) entity->RemoveView();
}

void EngineView::DestroyComposers(GameEntity* entity) {
  for (EntityComposer* composer : entityComposer)
    if (composer) composer->DestroyComposer(entity);
}
