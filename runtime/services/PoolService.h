#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"

// Scene objects reused by resource path. The lists live in the Game Pool component (one scene long); the
// holders are objects of the current scene under "__Pool".
class PoolService final : public Service, public IPoolService {
 public:
  using Service::Service;

  quarnel::SceneObject& GetObject(const std::string& path, quarnel::Vector3 position,
                                  quarnel::Quaternion rotation) override;
  void AddObjects(const std::string& path, int count) override;
  void InitPool() override;

  // Free: switched off and not held by a live entity (a culled entity keeps its object while switched off).
  static bool IsFree(const quarnel::SceneObject& object);

 private:
  using List = std::vector<quarnel::SceneObject*>;
  List* Find(const std::string& path);
  // The path's holder under "__Pool"; one made for a path whose load failed stays and is used again.
  quarnel::SceneObject& Holder(const std::string& path);
  // The path's list with one copy of its template under its holder; fails when the path holds no template.
  List& AddPath(const std::string& path, quarnel::Vector3 position, quarnel::Quaternion rotation);

  std::map<std::string, quarnel::SceneObject*> _parents;
  quarnel::SceneObject* _root = nullptr;
};
