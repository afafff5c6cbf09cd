#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "runtime/core/SystemTree.h"

class Contexts;
struct Services;

// The HUD scene's root: builds the "HUD" tree when it wakes, initializes it at its start and runs it once
// per frame, independently of the play loop.
class HUDController final : public quarnel::Behaviour {
 public:
  // The tree, in its fixed order of 11 members; the two callbacks switch its reactive systems off and on.
  static std::unique_ptr<SystemTree> CreateHudSystems(Contexts& contexts, Services* services,
                                                      std::function<void()> deactivate,
                                                      std::function<void()> activate);

  // Every reactive system of the tree, nested ones included, stops collecting and drops what it had.
  void Deactivate();
  void Activate();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<SystemTree> _systems;
  Contexts* _contexts = nullptr;
  Services* _services = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
