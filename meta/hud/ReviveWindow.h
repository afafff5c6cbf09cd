#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/GUIWindowBase.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

class GUIPriceField;
namespace quarnel {
class SceneObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace quarnel

// The revive offer after death: five seconds of real time to revive for one watched video.
class GUIRevive final : public GUIWindowBase {
 public:
  static constexpr float kOfferSeconds = 5.0f;

  quarnel::ui::Label* timeText = nullptr;
  GUIPriceField* priceText = nullptr;
  std::vector<quarnel::SceneObject*> stateButtons;
  // Send "Cancel" and "Revive".
  quarnel::ui::Button* cancelButton = nullptr;
  quarnel::ui::Button* buyButton = nullptr;

  GUIRevive() : GUIWindowBase(true) {}
  // Whole seconds left, truncated.
  void UpdateTimer(int seconds);
  // Shows stateButtons[state] alone.
  void UpdateState(int state);
  void UpdatePrice(const ShopPrice& price);

 protected:
  void Initialize() override;

 private:
  bool _buttonsWired = false;
};

// One offer's progress, shared by the revive systems: a decision is applied at most once, and the
// countdown stands while the video that pays for the revive is being watched.
struct ReviveOffer {
  bool paymentPending = false;
  bool decided = false;
};

// Opens the HUD canvas's revive window when the game state becomes Revive (in the play loop).
class ReviveOpenSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ReviveOpenSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Hands the play loop its opener in the feature "ReviveOpen".
class ReviveInitSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  explicit ReviveInitSystem(Contexts& contexts) : _contexts(contexts) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
};

// Starts an offer on the window's fresh entity: 5 s, paid with a video.
class ReviveWindowInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  ReviveWindowInitSystem(Contexts& contexts, std::shared_ptr<std::shared_ptr<ReviveOffer>> offer);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(UiEntity*) override { return true; }
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
  std::shared_ptr<std::shared_ptr<ReviveOffer>> _offer;
};

// Counts the offer down on real time; at 0 it gives up ("Cancel").
class ReviveWindowUpdateSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  ReviveWindowUpdateSystem(Contexts& contexts, std::shared_ptr<std::shared_ptr<ReviveOffer>> offer);
  void Execute() override;

 private:
  quarnel::ecs::Group<UiEntity>& _offers;
  std::shared_ptr<std::shared_ptr<ReviveOffer>> _offer;
  std::vector<UiEntity*> _buffer;
};

// "Revive" asks for the video payment; "Cancel" gives up.
class ReviveEventSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  ReviveEventSystem(Contexts& contexts, std::shared_ptr<std::shared_ptr<ReviveOffer>> offer);
  using ReactiveSystem::Execute;

  // Applies the decision of the offer once, while the state is Revive and the window's entity lives;
  // otherwise (a video result after the window closed or the scene changed) it is dropped.
  static void SetRevive(Contexts& contexts, const std::shared_ptr<ReviveOffer>& offer,
                        quarnel::ecs::EntityHandle<UiEntity> window, bool revive);

 protected:
  bool Filter(UiEntity* entity) override { return entity->hasButtonEvent() && entity->hasReviveUi(); }
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
  std::shared_ptr<std::shared_ptr<ReviveOffer>> _offer;
};

// The revive window's systems; they share one offer.
class ReviveWindowFeature final : public SystemTree {
 public:
  explicit ReviveWindowFeature(Contexts& contexts);
};
