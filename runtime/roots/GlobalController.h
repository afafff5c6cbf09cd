#pragma once

#include <memory>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"

class GameRegistry;

// The one global root of an application run, on "__GlobalController" (kept across scene loads): owns the
// services and the scene-independent trees "Global" and "Global Clean" and runs them every frame.
class GlobalController final : public quarnel::Behaviour {
 public:
  ~GlobalController() override;

  // The singleton; the first call creates it and runs the whole start-up inside the call. A call made by
  // the start-up itself is an error, not a second controller.
  static GlobalController& Instance();
  static GlobalController& Init() { return Instance(); }
  // The singleton when it exists; never creates it.
  static GlobalController* current() { return _instance; }

  // The shared contexts and the run's services; valid while the controller lives (the whole run).
  Contexts& contexts() const { return *_contexts; }
  GlobalContext& global() const { return *_contexts->global; }
  Services& services() const { return *_services; }
  GameContext& game() const { return *_contexts->game; }
  InputContext& input() const { return *_contexts->input; }
  TotalGameContext& totalGame() const { return *_contexts->totalGame; }
  UiContext& ui() const { return *_contexts->ui; }

  // The trees of the layout tables, with the members the areas registered in `registry`.
  static std::unique_ptr<SystemTree> CreateSystems(const GameRegistry& registry, Contexts& contexts,
                                                   Services& services);
  static std::unique_ptr<SystemTree> CreateCleanSystems(const GameRegistry& registry, Contexts& contexts,
                                                        Services& services);

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  void StartUp();
  void CreateServices();
  void InitGlobal();
  // The late part of a pass: "Global" cleaned up, "Global Clean" run and cleaned up, the end of the frame.
  void EndPass();
  // Runs whole passes of the two trees until the grants in flight are in the records (no frame follows a
  // quit); the play scene's trees are not run.
  void SettleRecords();

  // Enough for the longest grant chain (a chest: the chest, its weapons, their mirror) and a payment.
  static constexpr int kSettlePasses = 8;

  static inline GlobalController* _instance = nullptr;
  static inline bool starting_ = false;

  Contexts* _contexts = nullptr;
  std::unique_ptr<Services> _services;
  std::unique_ptr<SystemTree> _globalSystems;
  std::unique_ptr<SystemTree> _cleanSystems;
};
