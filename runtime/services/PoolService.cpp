#include "runtime/services/PoolService.h"

#include "data/Contexts.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "runtime/view/EngineView.h"

using quarnel::Objects;
using quarnel::Quaternion;
using quarnel::SceneObject;
using quarnel::Vector3;

bool PoolService::IsFree(const SceneObject& object) {
  if (object.activeSelf()) return false;
  auto* view = object.GetComponent<EngineView>();
  GameEntity* holder = view ? view->Entity() : nullptr;
  return holder == nullptr || holder->isFullDestroy();
}

void PoolService::InitPool() {
  _contexts.game->ReplacePool(std::make_shared<std::map<std::string, std::shared_ptr<List>>>());
  _parents.clear();
  _root = &Objects::Create("__Pool");
}

PoolService::List* PoolService::Find(const std::string& path) {
  if (!_contexts.game->hasPool() || !_root)
    throw quarnel::Error("the object pool is not prepared for this scene::" + path,
                         "the scene root calls InitPool when the scene starts");
  auto& lists = *_contexts.game->pool()->poolObjs;
  auto it = lists.find(path);
  return it == lists.end() ? nullptr : it->second.get();
}

SceneObject& PoolService::Holder(const std::string& path) {
  if (auto it = _parents.find(path); it != _parents.end()) return *it->second;
  SceneObject& holder = Objects::Create(path, &_root->transform());
  _parents[path] = &holder;
  return holder;
}

PoolService::List& PoolService::AddPath(const std::string& path, Vector3 position, Quaternion rotation) {
  SceneObject& holder = Holder(path);
  const quarnel::ObjectTemplate* source = quarnel::Engine::current().resources().LoadTemplate(path);
  if (!source)
    throw quarnel::Error("no object template at \"" + path + "\"",
                         "The resource is missing or is not an object template.");
  SceneObject& copy = Objects::Instantiate(*source, position, rotation, &holder.transform());
  auto list = std::make_shared<List>(List{&copy});
  (*_contexts.game->pool()->poolObjs)[path] = list;
  return *list;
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
  SceneObject* chosen = nullptr;
  for (SceneObject* object : *list) {
    if (IsFree(*object)) {
      object->transform().SetPositionAndRotation(position, rotation);
      chosen = object;
      break;
    }
  }
  if (!chosen) {
    chosen = &Objects::Instantiate(*list->front(), position, rotation, &_parents.at(path)->transform());
    list->push_back(chosen);
  }
  chosen->SetActive(true);
  return *chosen;
}

void PoolService::AddObjects(const std::string& path, int count) {
  List* list = Find(path);
  const bool created = list == nullptr;
  if (created) list = &AddPath(path, Vector3::zero(), Quaternion::identity());
  SceneObject& first = *list->front();
  // An object in use stays on; a new or free one ends switched off.
  const bool wasActive = !created && first.activeSelf();
  first.SetActive(true);
  while (static_cast<int>(list->size()) < count) {
    SceneObject& copy = Objects::Instantiate(first, first.parent() ? &first.parent()->transform() : nullptr);
    list->push_back(&copy);
    copy.SetActive(false);
  }
  first.SetActive(wasActive);
}
