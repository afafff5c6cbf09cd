#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/IUiWindow.h"
#include "platform/ecs/Entity.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
}

// A window: this behaviour owns the visuals and the controls, one Ui entity (mainEntity) carries the
// window's state. Controls only call SetButtonEvent; closing goes through the Close flag.
class GUIWindowBase : public quarnel::Behaviour, public IUiWindow {
 public:
  using AnyEntity = quarnel::ecs::EntityHandle<quarnel::ecs::Entity>;

  ~GUIWindowBase() override;

  void Close() override;
  void Open() override;
  // The one channel from the window's controls to its systems. Ignored without an entity, and while a
  // close is pending (the Close flag is set or the hide runs), so a late press cannot act on a closing
  // window.
  virtual void SetButtonEvent(const std::string& buttonEvent, int value);

  void InitializeEntities();
  // Creates the entity and runs Initialize, once until DisableObjects.
  void FullInit();
  void InitCloseButton();
  void SetCloseToEntity();
  // Destroys the entity and the listener entities; the window is uninitialised again.
  void DisableObjects();

  UiEntity* mainEntity() const { return _mainEntity.get(); }
  bool initializeEntities() const { return _initializeEntities; }
  virtual bool closePending() const;

  // The contexts of this object's engine.
  Contexts& contexts() const;
  UiContext& ui() const { return *contexts().ui; }
  GameContext& game() const { return *contexts().game; }
  GlobalContext& global() const { return *contexts().global; }

  std::vector<quarnel::ui::Button*> closeButtons;

 protected:
  // rebuilt: the window makes a fresh entity on every enable and drops it on every disable.
  explicit GUIWindowBase(bool rebuilt = false) : _rebuilt(rebuilt) {}

  // Adds the window's own component to mainEntity and wires its controls.
  virtual void Initialize() = 0;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Entities the window made for its listeners; destroyed with its entity.
  std::vector<AnyEntity> listenerEntities;

 private:
  quarnel::ecs::EntityHandle<UiEntity> _mainEntity;
  bool _initializeEntities = false;
  bool _closeButtonsWired = false;
  bool _rebuilt;
};
