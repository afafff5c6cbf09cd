/*
 * Passes each request straight to the World, which holds the scenes and the queue of loads and
 * unloads. The manager keeps no state beyond that reference, so it adds no checks of its own and
 * must not be used once the World is gone.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace quarnel {

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  return world_.QueueLoad(std::move(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string name) {
  return world_.QueueUnload(std::move(name));
}

Scene& SceneManager::activeScene() const {
  return world_.activeScene();
}

void SceneManager::SetActiveScene(Scene& scene) {
  world_.SetActiveScene(scene);
}

std::size_t SceneManager::sceneCount() const {
  return world_.scenes().size();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  return world_.FindScene(name);
}

Scene& SceneManager::persistentScene() const {
  return world_.persistentScene();
}

}  // namespace quarnel
