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
#include "platform/engine/JsonFwd.h"
#include "runtime/core/SystemTree.h"

class EntitySaveLoader;
namespace quarnel::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace quarnel::ui

// The booster choice between arenas: three offered boosters, one selected, confirmed by chooseBtn.
class GUIBoosterWindow final : public GUIWindowBase, public IBoosterWindowListener {
 public:
  quarnel::ui::Button* chooseBtn = nullptr;
  // One toggle, text and icon per slot; fewer texts or icons than offered boosters is a scene fault.
  std::vector<quarnel::ui::Toggle*> toggles;
  std::vector<quarnel::ui::Label*> texts;
  std::vector<quarnel::ui::Image*> icons;

  // Only the toggles follow the entity: slot `chosen` is on, without a Toggle event.
  void OnBoosterWindow(UiEntity* entity, GUIBoosterWindow* window,
                       const std::shared_ptr<std::vector<int>>& ids, int chosen) override;
  // Slot i shows the icon of booster ids[i].
  void UpdateInfos(const std::vector<int>& ids);
  // Slot i shows slotTexts[i], the booster's localised description.
  void UpdateTexts(const std::vector<std::string>& slotTexts);

 protected:
  void Initialize() override;
};

// A booster's description with each "{field}" of its effect component replaced by the field's value ×100,
// read and written in the invariant culture (0.1 shows "10"). A field that is not a number is an Error.
std::string BoosterDescription(std::string text, const quarnel::Json& effectFields);

// Fills and opens the booster window when the game state becomes Booster (in the play loop).
class BoosterWindowOpenSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  BoosterWindowOpenSystem(Contexts& contexts, EntitySaveLoader* blueprints);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  std::string SlotText(int boosterId) const;

  Contexts& _contexts;
  EntitySaveLoader* _blueprints;
  quarnel::ecs::Group<UiEntity>& _windows;
  std::vector<UiEntity*> _buffer;
};

// Prepares the window's entity and hands the play loop its opener in the feature "Booster".
class BoosterWindowInitSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  BoosterWindowInitSystem(Contexts& contexts, EntitySaveLoader* blueprints)
      : _contexts(contexts), _blueprints(blueprints) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
  EntitySaveLoader* _blueprints;
};

// "Toggle" selects a slot, "Choose" takes the selected booster; both only while the offer stands.
class BoosterWindowBtnEventSystem final : public UiEventSystem {
 public:
  explicit BoosterWindowBtnEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The booster window's systems in the HUD tree.
class BoosterWindowFeature final : public SystemTree {
 public:
  BoosterWindowFeature(Contexts& contexts, EntitySaveLoader* blueprints);
};
