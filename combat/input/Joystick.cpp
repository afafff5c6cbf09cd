/*
 * Turns one finger's press, drag and release into a stick input and a knob position. A press runs
 * the drag code at once, which measures the pointer against the base on screen and hands the raw,
 * unclamped input to the virtual HandleInput. There the dynamic stick moves its base before the
 * shared code applies the dead zone, stores the input and places the knob. The dynamic stick also
 * follows the Controlls setting through a listener entity that it creates in Awake and destroys
 * with itself.
 */
#include "combat/input/Joystick.h"

#include <cmath>

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"

using quarnel::Vector2;
using quarnel::ui::PointerEventData;

void Joystick::Awake() {
  handleRange = std::fabs(handleRange);
  deadZone = std::fabs(deadZone);
  _baseRect = object().GetComponent<quarnel::ui::RectTransform>();
  _canvas = object().GetComponentInParent<quarnel::ui::Canvas>();
  if (!_canvas) quarnel::Log::Error("The Joystick is not placed inside a canvas");
  if (background) background->SetPivot({0.5f, 0.5f});
  if (handle) {
    handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handle->SetPivot({0.5f, 0.5f});
    handle->SetAnchoredPosition({0, 0});
  }
}

StickSettings Joystick::Settings() const {
  return {handleRange, deadZone, static_cast<AxisOptions>(axisOptions), SnapX, SnapY};
}

// Half the width stands for the radius, so the base is taken to be round.
float Joystick::Radius() const {
  return background ? background->size().x / 2 : 0.0f;
}

void Joystick::OnDrag(const PointerEventData& data) {
  if (!background || !_canvas) return;
  Vector2 base;
  // When the base has no screen point, the last input and knob position stay as they were.
  if (!quarnel::ui::WorldToScreenPoint(_canvas->rootCanvas(), background->object().transform().position(),
                                       base))
    return;
  // The raw input: the dynamic base trails the finger by how far it is beyond the rim.
  HandleInput(RawStickInput(data.position, base, Radius(), _canvas->rootCanvas()->scaleFactor(),
                            static_cast<AxisOptions>(axisOptions)));
}

void Joystick::HandleInput(Vector2 raw) {
  _input = ApplyDeadZone(raw, deadZone);
  if (handle) handle->SetAnchoredPosition(KnobPosition(_input, Radius(), Settings()));
}

// The touch counts even when the input falls in the dead zone, so touched() can be true while
// input() is zero.
void Joystick::OnPointerDown(const PointerEventData& data) {
  OnDrag(data);
  _touched = true;
}

// Only the knob returns to the centre. A dynamic base stays where the drag left it until the next
// press or a switch to fixed sticks.
void Joystick::OnPointerUp(const PointerEventData& /*data*/) {
  _input = {0, 0};
  if (handle) handle->SetAnchoredPosition({0, 0});
  _touched = false;
}

void DynamicJoystick::Awake() {
  moveThreshold = std::fabs(moveThreshold);
  // The layout's position has to be stored before SetType below, which puts a fixed base back
  // there.
  if (background) _beginPos = background->anchoredPosition();
  Joystick::Awake();
  Contexts& contexts = ContextsOf(object().engine());
  SetType(contexts.global->hasControlls() ? contexts.global->controlls()->type : 0);
  GlobalEntity* entity = contexts.global->CreateEntity();
  entity->AddAnyControllsListener(this);
  _listener = entity;
}

void DynamicJoystick::OnDestroy() {
  // The setting outlives the HUD: its listener must not call a stick that is gone.
  if (GlobalEntity* entity = _listener.get()) entity->Destroy();
}

// Any value but 0 means dynamic. Switching to dynamic moves nothing until the next press.
void DynamicJoystick::SetType(int type) {
  _dynamic = type != 0;
  if (!_dynamic && background) background->SetAnchoredPosition(_beginPos);
}

void DynamicJoystick::OnAnyControlls(GlobalEntity* /*entity*/, int type) {
  SetType(type);
}

void DynamicJoystick::OnPointerDown(const PointerEventData& data) {
  if (_dynamic && background && _baseRect) {
    Vector2 local;
    const Vector2 size = _baseRect->size();
    // The local point counts from the parent rect's pivot, the anchored position from the anchor.
    // With a size of 400 x 300, a centred pivot, anchors at (0, 0) and a local point of (-100,
    // -50), the base goes to (100, 100). It must move before the base class handles the press, so
    // that the input is measured from the new place.
    background->SetAnchoredPosition(
        quarnel::ui::ScreenPointToLocalPointInRectangle(*_baseRect, data.position, local)
            ? local - Vector2{background->anchorMax().x * size.x, background->anchorMax().y * size.y} +
                  Vector2{_baseRect->pivot().x * size.x, _baseRect->pivot().y * size.y}
            : Vector2{0, 0});
  }
  Joystick::OnPointerDown(data);
}

void DynamicJoystick::HandleInput(Vector2 raw) {
  // With radius 50 and threshold 1, a raw length of 1.5 moves the base 25 units towards the
  // finger. The move runs along the input, so the direction passed on below still holds.
  if (_dynamic && background)
    background->SetAnchoredPosition(background->anchoredPosition() +
                                    DynamicBaseShift(raw, moveThreshold, Radius()));
  Joystick::HandleInput(raw);
}

void RegisterStickTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // Both types are registered together, so finding the first one is enough to skip a second call.
  if (types.Find("FixedJoystick")) return;
  types.Register<FixedJoystick>("FixedJoystick")
      .Field("handleRange", &FixedJoystick::handleRange)
      .Field("deadZone", &FixedJoystick::deadZone)
      .Field("axisOptions", &FixedJoystick::axisOptions)
      .Field("SnapX", &FixedJoystick::SnapX)
      .Field("SnapY", &FixedJoystick::SnapY)
      .Field("background", &FixedJoystick::background)
      .Field("handle", &FixedJoystick::handle);
  types.Register<DynamicJoystick>("DynamicJoystick")
      .Field("handleRange", &DynamicJoystick::handleRange)
      .Field("deadZone", &DynamicJoystick::deadZone)
      .Field("axisOptions", &DynamicJoystick::axisOptions)
      .Field("SnapX", &DynamicJoystick::SnapX)
      .Field("SnapY", &DynamicJoystick::SnapY)
      .Field("background", &DynamicJoystick::background)
      .Field("handle", &DynamicJoystick::handle)
      .Field("moveThreshold", &DynamicJoystick::moveThreshold);
}
