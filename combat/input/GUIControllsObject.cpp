/*
 * Merges touch sticks, keyboard, gamepad and mouse into one movement vector, one aim vector and a
 * shooting flag, and writes them to the input context on each update. The devices rank differently
 * for the two vectors: keys come before the gamepad and the touch stick for movement, while a held
 * touch stick comes before the gamepad and the mouse for aiming. Mouse aim is worked out on the
 * ground plane at the player's height and turned back into stick terms, so that all sources go
 * through the same final write.
 */
#include "combat/input/GUIControllsObject.h"

#include "combat/input/DesktopControls.h"
#include "combat/input/Joystick.h"
#include "combat/input/StickMath.h"
#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/EngineServices.h"
#include "runtime/core/Services.h"

using quarnel::Vector2;
using quarnel::Vector3;

namespace {
// The loop returns on its first pass, giving whichever match the group lists first, or null when
// there is none.
GameEntity* First(GameContext& game, const quarnel::ecs::Matcher& matcher) {
  for (GameEntity* e : game.GetGroup(matcher).GetEntities()) return e;
  return nullptr;
}

// The aim towards the ground point under a held mouse, in stick terms; none when the mouse is not held, its
// press went to the interface (a button keeps it until the release), or there is no camera or player yet.
bool MouseAim(quarnel::Engine& engine, GameContext& game, Vector2& aim) {
  const quarnel::Pointer* mouse = engine.input().GetPointer(quarnel::kMousePointer);
  // On release the pointer can still be present with the phase Ended, which no longer counts as
  // held.
  if (!mouse || mouse->phase == quarnel::PointerPhase::Ended) return false;
  if (quarnel::ui::UiSystem::Of(engine).events().IsPressed(quarnel::kMousePointer)) return false;
  Services* services = ServicesOf(engine);
  GameEntity* player = First(game, GameMatcher::Player());
  // The minimap camera is excluded because the mouse position has to be projected through the main
  // view.
  GameEntity* camera =
      First(game, quarnel::ecs::AllOf(GameMatcher::Camera()).NoneOf(GameMatcher::MinimapCamer()));
  if (!services || !services->controlls || !player || !player->hasPosition() || !camera ||
      !camera->camera()->camera)
    return false;
  quarnel::render::CameraComponent& view = *camera->camera()->camera;
  const quarnel::render::Camera& lens = view.camera();
  // The same pixel taken at the near and far clip planes gives two points on the ray under the
  // mouse.
  const Vector3 from = lens.ScreenToWorldPoint({mouse->position.x, mouse->position.y, view.nearClipPlane});
  const Vector3 to = lens.ScreenToWorldPoint({mouse->position.x, mouse->position.y, view.farClipPlane});
  const Vector3 origin = player->position()->Value();
  const auto ground = GroundPoint(from, to, origin.y);
  if (!ground) return false;
  const Vector2 dir{ground->x - origin.x, ground->z - origin.z};
  // A player at x 2, z 3 and a ground point at x 5, z 7 give (3, 4), normalized to (0.6, 0.8). A
  // point within about 0.001 units of the player has no usable direction: the aim is zero, but the
  // result is still true, so the player counts as shooting.
  aim = dir.sqrMagnitude() > 1e-6f ? StickForGround(*services->controlls, dir.normalized()) : Vector2{0, 0};
  return true;
}
}  // namespace

void GUIControllsObject::ShowTouchOverlay(bool shown) {
  for (quarnel::ui::CanvasGroup* group : touchOverlay) {
    if (!group) continue;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    // A hidden stick still takes touches, so the first touch is not lost; it never takes the mouse.
    group->SetBlocksRaycasts(shown || group->object().GetComponent<Joystick>());
  }
}

void GUIControllsObject::Update() {
  Contexts& contexts = ContextsOf(object().engine());
  quarnel::Engine& engine = object().engine();
  ShowTouchOverlay(engine.input().lastDevice() == quarnel::InputDevice::Touch);
  Vector2 move = left ? left->Direction() : Vector2{0, 0};
  const quarnel::Input& input = engine.input();
  // Sources replace one another instead of being summed, so two devices used together do not make
  // a longer stick.
  if (const Vector2 keys = KeyboardMovement(input); keys.sqrMagnitude() > 0)
    move = keys;
  else if (const Vector2 pad = GamepadStick(input, PadStick::Left); pad.sqrMagnitude() > 0)
    move = pad;
  Vector2 aim = right ? right->Direction() : Vector2{0, 0};
  // Touch decides this, not the stick's direction, so a finger resting at the centre still counts
  // as shooting and keeps the gamepad and mouse out.
  bool shooting = right && right->touched();
  if (const Vector2 pad = GamepadStick(input, PadStick::Right); !shooting && pad.sqrMagnitude() > 0) {
    aim = pad;  // a pushed right stick is a finger on the aim stick: aim and shoot
    shooting = true;
  }
  // MouseAim writes aim only when it returns true; otherwise the right stick's direction stays in
  // place.
  if (!shooting) shooting = MouseAim(engine, *contexts.game, aim);
  WriteStickInputs(*contexts.input, aim, move, shooting);
  // The flag is only ever set here, not cleared, so an update without a press leaves a value set
  // elsewhere alone.
  if (DesktopSkill(input)) contexts.input->isUltimateInput(true);
}

// The early return allows repeated calls while the type is registered once. The field names are
// separate strings, so renaming a member does not change the name it is registered under.
void RegisterControllsTypes() {
  auto& types = quarnel::TypeRegistry::global();
  if (types.Find("GUIControllsObject")) return;
  types.Register<GUIControllsObject>("GUIControllsObject")
      .Field("left", &GUIControllsObject::left)
      .Field("right", &GUIControllsObject::right)
      .Field("touchOverlay", &GUIControllsObject::touchOverlay);
}
