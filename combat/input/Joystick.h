#pragma once

#include "combat/input/StickMath.h"
#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace quarnel::ui {
class Canvas;
class RectTransform;
}  // namespace quarnel::ui

// An on-screen stick: press, drag and release of one finger move the knob and set the input.
class Joystick : public quarnel::Behaviour,
                 public quarnel::ui::IPointerDownHandler,
                 public quarnel::ui::IPointerUpHandler,
                 public quarnel::ui::IDragHandler,
                 public quarnel::ui::IPointerFilter {
 public:
  float handleRange = 1;
  float deadZone = 0;
  int axisOptions = 0;  // AxisOptions
  bool SnapX = false;
  bool SnapY = false;
  quarnel::ui::RectTransform* background = nullptr;
  quarnel::ui::RectTransform* handle = nullptr;

  quarnel::Vector2 Direction() const { return StickDirection(_input, Settings()); }
  // The last input, length 0..1; zero when released.
  quarnel::Vector2 input() const { return _input; }
  bool touched() const { return _touched; }

  void OnPointerDown(const quarnel::ui::PointerEventData& data) override;
  void OnDrag(const quarnel::ui::PointerEventData& data) override;
  void OnPointerUp(const quarnel::ui::PointerEventData& data) override;
  // Touch only: the mouse passes through the stick's area to the play field, where it aims and fires.
  bool TakesPointer(int pointerId) const override { return quarnel::IsTouchPointer(pointerId); }

 protected:
  void Awake() override;
  StickSettings Settings() const;
  // The base's radius in canvas units.
  float Radius() const;
  // Uses the input (length and direction as StickInput gives them); the dynamic stick first moves its base.
  virtual void HandleInput(quarnel::Vector2 raw);

  quarnel::ui::RectTransform* _baseRect = nullptr;
  quarnel::ui::Canvas* _canvas = nullptr;

 private:
  quarnel::Vector2 _input{};
  bool _touched = false;
};

// A stick whose base stays where the layout put it.
class FixedJoystick final : public Joystick {};

// A stick whose base jumps to the finger and trails it, when the Controlls setting asks for dynamic sticks.
// Its Controlls listener lives on a Global entity that goes away with the stick.
class DynamicJoystick final : public Joystick, public IAnyControllsListener {
 public:
  float moveThreshold = 1;

  void SetType(int type);
  void OnAnyControlls(GlobalEntity* entity, int type) override;
  void OnPointerDown(const quarnel::ui::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void HandleInput(quarnel::Vector2 raw) override;

 private:
  quarnel::Vector2 _beginPos{};
  bool _dynamic = false;
  quarnel::ecs::EntityHandle<GlobalEntity> _listener;
};

// Registers the sticks with the engine's type registry, for the HUD's content.
void RegisterStickTypes();
