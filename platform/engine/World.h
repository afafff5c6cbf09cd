#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/JsonFwd.h"
#include "platform/engine/SceneManager.h"

namespace quarnel {

class Behaviour;
class Component;
class Engine;
class Scene;
class SceneObject;
class Transform;

// The engine's objects: scenes, the persistent scene, every live object by id, the behaviours in execution
// order (all of them, and those each per-frame callback reaches), and the work deferred to the end of the
// frame (destruction, scene loads and unloads).
class World {
 public:
  explicit World(Engine& engine);
  ~World();

  Engine& engine() const { return engine_; }

  // Objects.
  // A detached object with a fresh id, the caller's until Adopt or Place gives it a home.
  std::unique_ptr<SceneObject> NewObject(std::string name);
  // Null once the object is freed; a pointer to it is good for the frame at most (destruction is deferred).
  SceneObject* FindLive(std::uint64_t id) const;
  void Forget(SceneObject& object);  // from ~SceneObject
  // Moves the object under the parent (or to the root of `scene`; null keeps its own scene) at the index
  // (-1: last), keeping its world placement or its local values, then refreshes its activity.
  void Place(SceneObject& object, SceneObject* parent, Scene* scene, bool keepWorld,
             std::ptrdiff_t index = -1);
  // Adopts a detached tree (freshly built or copied) under the parent or at the active scene's root, placed
  // at the world position and rotation when given, before its callbacks run.
  SceneObject& Adopt(std::unique_ptr<SceneObject> root, Transform* parent, bool keepWorld,
                     const Vector3* position = nullptr, const Quaternion* rotation = nullptr);
  void MakePersistent(SceneObject& object);

  // Behaviours.
  void Register(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  void OrderChanged();
  // Started and enabled: the per-frame callbacks reach it from now on, until it leaves.
  void JoinCallbacks(Behaviour& behaviour);
  void LeaveCallbacks(Behaviour& behaviour);
  void StartsPending() { startsPending_ = true; }
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  template <class F>
  void ForEachBehaviour(F&& f) {
    Merge();
    for (std::size_t i = 0, n = update_.size(); i < n; ++i)
      if (update_[i]) f(*update_[i]);
  }

  // Deferred work, carried out by EndOfFrame (step 8 of the frame); queuing an object twice is harmless.
  void QueueDestroy(SceneObject& object);
  void QueueDestroy(Component& component);
  std::shared_ptr<SceneLoadOperation> QueueLoad(std::string name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> QueueUnload(std::string name);
  void EndOfFrame();
  // Unloads every scene, the persistent one included (destroy callbacks run).
  void Shutdown();

  // Scenes.
  Scene& activeScene() const { return *active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& persistentScene() const { return *persistent_; }
  // A loaded scene by name (the first, when it is loaded more than once); null when none.
  Scene* FindScene(std::string_view name) const;

 private:
  struct SceneOp {
    enum class Kind { LoadSingle, LoadAdditive, Unload } kind;
    std::string name;
    std::shared_ptr<SceneLoadOperation> load;
    std::shared_ptr<AsyncOperation> unload;
    std::uint64_t standsOn = 0;  // additive loads: the serial of the scene active when it was asked for
  };
  void Merge();
  void RunStarts();
  void DestroyQueued();
  void FreeObjects(const std::vector<std::uint64_t>& ids);
  void DestroyComponentNow(Component& component);
  void RunSceneOp(SceneOp& op);
  void UnloadScene(Scene& scene);
  void RemoveScene(Scene& scene);
  Scene& AddScene(std::string name);
  static void SetScene(SceneObject& object, Scene* scene);
  static void SetLocalFromWorld(SceneObject& object, Vector3 position, Quaternion rotation, Vector3 scale);
  bool BuildScene(Scene& scene, const Json& file, const std::string& source);
  void EnsureActiveScene();
  std::unique_ptr<SceneObject> TakeFromOwner(SceneObject& object);
  static std::vector<std::unique_ptr<SceneObject>>* OwnerList(SceneObject& object);

  Engine& engine_;
  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t nextSceneSerial_ = 1;
  std::unordered_map<std::uint64_t, SceneObject*> live_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;

  std::vector<Behaviour*> update_;   // by (order, sequence); null where one was unregistered
  std::vector<Behaviour*> joining_;  // registered since the last merge
  std::vector<Behaviour*> merged_;   // scratch for merging the joiners into a sorted list
  CallbackList calls_[CallbackList::kCount] = {CallbackList(CallbackList::kFixedUpdate),
                                               CallbackList(CallbackList::kUpdate),
                                               CallbackList(CallbackList::kLateUpdate)};
  bool orderDirty_ = false;
  bool holes_ = false;
  bool startsPending_ = false;
  bool shutDown_ = false;

  std::vector<std::uint64_t> destroyQueue_;
  std::vector<std::pair<std::uint64_t, Component*>> componentQueue_;
  std::vector<SceneOp> sceneOps_;
};

}  // namespace quarnel
