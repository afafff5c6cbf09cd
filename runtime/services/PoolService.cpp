/*
 * Hands out scene objects by resource path, reusing switched-off ones before making copies. Each
 * path has an object list in the Game Pool component and a free list of indices into it, so the
 * two have to change together. GetObject takes the lowest free object or appends a copy of the
 * first one, and AddObjects grows the list ahead of use. InitPool must run before either in a
 * scene, because Find throws without the Pool component and the root.
 */
#include "runtime/services/PoolService.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "runtime/view/EngineView.h"

using quarnel::Objects;
using quarnel::Quaternion;
using quarnel::SceneObject;
using quarnel::Vector3;

PoolService::PoolService(Contexts& contexts, quarnel::Engine& engine)
    : Service(contexts), resources_(engine.resources()) {}

// A switched-off object stays taken while its view's entity lives, until that entity is flagged
// FullDestroy. Without a view, being switched off is enough.
bool PoolService::IsFree(const SceneObject& object) {
  if (object.activeSelf()) return false;
  auto* view = object.GetComponent<EngineView>();
  GameEntity* holder = view ? view->Entity() : nullptr;
  return holder == nullptr || holder->isFullDestroy();
}

void PoolService::InitPool() {
  _contexts.game->ReplacePool(std::make_shared<std::map<std::string, std::shared_ptr<List>>>());
  // Holders and free lists refer to the previous scene's objects and lists, so they are dropped
  // together with the old Pool component.
  _parents.clear();
  free_.clear();
  root_ = &Objects::Create("__Pool");
}

PoolService::List* PoolService::Find(const std::string& path) {
  if (!_contexts.game->hasPool() || !root_)
    throw quarnel::Error("the object pool is not prepared for this scene::" + path,
                         "the scene root calls InitPool when the scene starts");
  auto& lists = *_contexts.game->pool()->poolObjs;
  auto it = lists.find(path);
  return it == lists.end() ? nullptr : WithoutGone(path, *it->second);
}

PoolService::List* PoolService::WithoutGone(const std::string& path, List& list) {
  auto it = free_.find(path);
  if (it == free_.end() || it->second.list != &list || !it->second.free->AnyGone()) return &list;
  const PoolFreeList& free = *it->second.free;
  // Compacts in place and keeps the order: when index 1 of [a, b, c] is gone, c moves from 2 to 1.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!free.Gone(i)) list[kept++] = list[i];
  list.resize(kept);
  free_.erase(it);  // the indices moved: listed anew on the next use
  if (!list.empty()) return &list;
  _contexts.game->pool()->poolObjs->erase(path);  // the template went too: the path starts again
  return nullptr;
}

SceneObject& PoolService::Holder(const std::string& path) {
  if (auto it = _parents.find(path); it != _parents.end()) return *it->second;
  SceneObject& holder = Objects::Create(path, &root_->transform());
  _parents[path] = &holder;
  return holder;
}

PoolService::List& PoolService::AddPath(const std::string& path, Vector3 position, Quaternion rotation) {
  SceneObject& holder = Holder(path);
  const quarnel::ObjectTemplate* source = resources_.LoadTemplate(path);
  if (!source)
    throw quarnel::Error("no object template at \"" + path + "\"",
                         "The resource is missing or is not an object template.");
  SceneObject& copy = Objects::Instantiate(*source, position, rotation, &holder.transform());
  auto list = std::make_shared<List>(List{&copy});
  (*_contexts.game->pool()->poolObjs)[path] = list;
  // Called for its effect: the new object is listed and its view bound at once. It may be in use
  // straight away, which is fine because TakeFree checks each candidate.
  FreeListOf(path, *list);
  return *list;
}

const std::shared_ptr<PoolFreeList>& PoolService::FreeListOf(const std::string& path, const List& list) {
  PathFreeList& entry = free_[path];
  if (entry.list != &list || !entry.free) {
    entry.list = &list;
    entry.free = std::make_shared<PoolFreeList>();
    for (std::size_t i = 0; i < list.size(); ++i) Enlist(entry.free, *list[i], i, path);
  }
  return entry.free;
}

void PoolService::Enlist(const std::shared_ptr<PoolFreeList>& free, SceneObject& object, std::size_t index,
                         const std::string& path) {
  if (auto* view = object.GetComponent<EngineView>()) view->ListInPool(free, index, path);
  free->Push(index);
}

void PoolService::Append(List& list, const std::shared_ptr<PoolFreeList>& free, SceneObject& object,
                         const std::string& path) {
  // The list grows only at its end, so indices already given to views and the free list stay
  // valid.
  list.push_back(&object);
  Enlist(free, object, list.size() - 1, path);
}

// With 0, 2 and 5 listed and 0 in use under a view that reports its switch-off, 0 is dropped, 2 is
// returned and 5 stays listed.
SceneObject* PoolService::TakeFree(const List& list, PoolFreeList& free) {
  SceneObject* chosen = nullptr;
  kept_.clear();
  while (!chosen && !free.Empty()) {
    const std::size_t index = free.PopLowest();
    // An object the engine destroys is never handed out, not even in the frame it still lives.
    if (index >= list.size() || free.Gone(index) || list[index]->pendingDestroy()) continue;
    SceneObject& object = *list[index];
    if (IsFree(object)) {
      chosen = &object;
    } else {
      const auto* view = object.GetComponent<EngineView>();
      if (!view || !view->ReportsSwitchOff()) kept_.push_back(index);
    }
  }
  // Put back only after the search: pushed back inside the loop, the lowest index would be popped
  // again and again.
  for (std::size_t index : kept_) free.Push(index);
  return chosen;
}

SceneObject& PoolService::GetObject(const std::string& path, Vector3 position, Quaternion rotation) {
  List* list = Find(path);
  if (!list) {
    // The one object made for a new path keeps its template's own active state.
    try {
      return *AddPath(path, position, rotation).front();
    } catch (const quarnel::Error& e) {
      throw quarnel::Error(e.message() + "::" + path, e.hint());
    }
  }
  // Fetched after Find, which may erase the path's free list when it compacts the objects.
  const std::shared_ptr<PoolFreeList>& free = FreeListOf(path, *list);
  SceneObject* chosen = TakeFree(*list, *free);
  if (chosen) {
    // Placed before it is switched on, so whatever runs on activation already sees the new
    // position.
    chosen->transform().SetPositionAndRotation(position, rotation);
  } else {
    chosen = &Objects::Instantiate(*list->front(), position, rotation, &_parents.at(path)->transform());
    Append(*list, free, *chosen, path);
  }
  chosen->SetActive(true);
  return *chosen;
}

// With 3 objects listed and count 5, two copies are made; with count 3 or less, none. A new path
// gets its first object even when count is 0.
void PoolService::AddObjects(const std::string& path, int count) {
  List* list = Find(path);
  const bool created = list == nullptr;
  if (created) list = &AddPath(path, Vector3::zero(), Quaternion::identity());
  const std::shared_ptr<PoolFreeList>& free = FreeListOf(path, *list);
  SceneObject& first = *list->front();
  // An object in use stays on; a new or free one ends switched off.
  const bool wasActive = !created && first.activeSelf();
  first.SetActive(true);
  while (static_cast<int>(list->size()) < count) {
    SceneObject& copy = Objects::Instantiate(first, first.parent() ? &first.parent()->transform() : nullptr);
    // Appended before the switch-off, so the copy's view already knows its slot and free list when
    // SetActive(false) runs.
    Append(*list, free, copy, path);
    copy.SetActive(false);
  }
  first.SetActive(wasActive);
}
