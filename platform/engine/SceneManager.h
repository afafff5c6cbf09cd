#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncOperation.h"

namespace quarnel {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// A queued scene load; shared by the caller and the queue, so it may be polled after the load is done.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  const std::string& sceneName() const { return sceneName_; }
  // The loaded scene once done (null before and on failure); valid until that scene is unloaded.
  Scene* scene() const { return scene_; }

 private:
  friend class World;
  std::string sceneName_;
  Scene* scene_ = nullptr;
};

// Scenes are files "Scenes/<name>" under the content folder. Loads and unloads are queued and carried out
// at the end of the frame (after the late phase), never inside a pass: a Single load unloads every loaded
// scene, the newest first (destroy callbacks run; objects kept with DontDestroyOnLoad stay), reads the file,
// wakes the new roots and then reports done, so the operation is seen done from the next frame on. A scene
// that cannot be read fails (failed() true, isDone() false) and is logged; the scenes loaded before stay as
// they were when the load was additive. The active scene receives new root objects: it is the scene of the
// last Single load; additive loads (the HUD) do not change it. An additive load stands on the scene active
// when it was asked for: when that scene is unloaded first (a Single load or an unload queued before it),
// the additive load fails instead of landing on another scene.
class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string name);

  Scene& activeScene() const;
  void SetActiveScene(Scene& scene);
  // Loaded scenes in load order (the persistent scene of DontDestroyOnLoad objects is not among them).
  std::size_t sceneCount() const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene& persistentScene() const;

 private:
  World& world_;
};

}  // namespace quarnel
