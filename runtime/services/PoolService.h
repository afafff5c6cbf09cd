#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/services/PoolFreeList.h"

namespace quarnel {
class Engine;
class Resources;
}  // namespace quarnel

// Scene objects reused by resource path. The lists live in the Game Pool component (one scene long); the
// holders are objects of the current scene under "__Pool".
class PoolService final : public Service, public IPoolService {
 public:
  // Templates come from the engine's resources.
  PoolService(Contexts& contexts, quarnel::Engine& engine);

  quarnel::SceneObject& GetObject(const std::string& path, quarnel::Vector3 position,
                                  quarnel::Quaternion rotation) override;
  void AddObjects(const std::string& path, int count) override;
  void InitPool() override;

  // Free: switched off and not held by a live entity (a culled entity keeps its object while switched off).
  static bool IsFree(const quarnel::SceneObject& object);

 private:
  using List = std::vector<quarnel::SceneObject*>;
  // The path's list without the objects the engine destroyed; none when the path is new or nothing is left.
  List* Find(const std::string& path);
  List* WithoutGone(const std::string& path, List& list);
  // The path's holder under "__Pool"; one made for a path whose load failed stays and is used again.
  quarnel::SceneObject& Holder(const std::string& path);
  // The path's list with one copy of its template under its holder; fails when the path holds no template.
  List& AddPath(const std::string& path, quarnel::Vector3 position, quarnel::Quaternion rotation);
  // The path's free list, made anew (every object a candidate) when the path's list is not the one it was
  // made for: a list stored by other code is served all the same.
  const std::shared_ptr<PoolFreeList>& FreeListOf(const std::string& path, const List& list);
  // Appends `object` to the list as a candidate (it may land switched off) whose view reports to `free`.
  static void Append(List& list, const std::shared_ptr<PoolFreeList>& free, quarnel::SceneObject& object,
                     const std::string& path);
  static void Enlist(const std::shared_ptr<PoolFreeList>& free, quarnel::SceneObject& object,
                     std::size_t index, const std::string& path);
  // The free object of lowest index, or none. Candidates found in use are dropped when their view will
  // report the next switch-off, and kept otherwise (switched off but still held, or without a view).
  quarnel::SceneObject* TakeFree(const List& list, PoolFreeList& free);

  struct PathFreeList {
    const List* list = nullptr;
    std::shared_ptr<PoolFreeList> free;
  };
  std::map<std::string, PathFreeList> free_;
  std::vector<std::size_t> kept_;  // reused by TakeFree
  std::map<std::string, quarnel::SceneObject*> _parents;
  quarnel::SceneObject* root_ = nullptr;
  quarnel::Resources& resources_;
};
