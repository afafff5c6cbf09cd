#pragma once

#include <memory>
#include <utility>

#include "data/ContextsRoot.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "platform/core/Routine.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/SystemTree.h"

class GameRegistry;
struct Services;
namespace quarnel::render {
class CameraComponent;
}

// The play scene's root: prepares the scene over several frames, then runs "Update" every frame and
// "Fixed Update" every physics step.
class GameController final : public quarnel::Behaviour {
 public:
  quarnel::render::CameraComponent* minimapCamera = nullptr;
  quarnel::render::CameraComponent* cubemapCamera = nullptr;

  ~GameController() override;

  // True once the trees are built and initialized (some frames after Awake).
  bool initialized() const { return init; }

  // The play start-up could not build its stage and the run ended; the menu says so once (Take clears it).
  static void ReportStageNotBuilt() { stageNotBuilt_ = true; }
  static bool TakeStageNotBuilt() { return std::exchange(stageNotBuilt_, false); }
  // Null until the preparation builds it; owned by this root and dropped with it.
  SystemTree* updateSystems() const { return _systems.get(); }

  // ai and customFeatures: the run-time containers, which the tree runs as they are at each pass.
  // The trees of the layout tables, with the members the areas registered in `registry`.
  static std::unique_ptr<SystemTree> CreateSystems(const GameRegistry& registry, Contexts& contexts,
                                                   Services& services, std::shared_ptr<SystemTree> ai,
                                                   std::shared_ptr<SystemTree> customFeatures);
  static std::unique_ptr<SystemTree> CreateFixedSystems(const GameRegistry& registry, Contexts& contexts,
                                                        Services& services);
  // The members of "Update" (built from its layout table) that still run while the game is paused: the
  // actors of the stopped world (AI, melee, characters, weapons, navigation agents) wait; the windows, the
  // game state, the time scale and the staged destruction go on.
  static std::unique_ptr<SystemTree> CreatePausedSystems(const SystemTree& update);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  quarnel::Routine Create();
  void PrepareLocation();
  void SetBackAction();
  bool Paused() const;

  Services* _services = nullptr;
  Contexts* _contexts = nullptr;
  std::unique_ptr<SystemTree> _systems;
  std::unique_ptr<SystemTree> pausedSystems_;
  std::unique_ptr<SystemTree> _fixedSystems;
  std::shared_ptr<SystemTree> _aiSystems;
  std::shared_ptr<SystemTree> _customFeatures;
  bool init = false;
  static inline bool stageNotBuilt_ = false;
};
