/*
 * Pops a floating number for each damage request and keeps it over the target. DamageTextSystem
 * takes a free GUIDamageValue from the normal or critical pool, sets its text and activates it;
 * OnEnable then plays a reusable tween sequence whose completion deactivates the object, which
 * makes it free again. Being inactive is the only mark of a free number in a pool. Separately,
 * UiFollowTransformSystem moves the number's currentRt to the target's screen position while the
 * sequence drifts rectMove. Initialize makes copies ahead of time so that a busy fight need not
 * instantiate them.
 */
#include "meta/hud/DamageNumbers.h"

#include <algorithm>

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/CanvasObj.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/NumberFormat.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "runtime/core/IView.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector2;
using quarnel::Vector3;
using quarnel::ui::RectTransform;

// The spread is a fifth of the damage, cut to a whole number: 50 gives a = 10 and a roll from
// Range(-10, 10), while 4 gives a = 0 and no roll. The floor of 1 keeps a hit of 0.4 from showing
// as 0.
int DamageShown(float damage, quarnel::Random& random) {
  const int a = static_cast<int>(damage * 0.2f);
  const int r = a > 0 ? random.Range(-a, a) : 0;
  return std::max(static_cast<int>(damage) + r, 1);
}

void GUIDamageValue::SetDamageText(float damage) {
  if (textContainer)
    textContainer->SetText(quarnel::locale::FormatInt(DamageShown(damage, quarnel::Random::global())));
}

RectTransform* GUIDamageValue::MoveRect() const {
  return rectMove ? rectMove->GetComponent<RectTransform>() : nullptr;
}

void GUIDamageValue::Awake() {
  // Remembered because the drift changes anchoredPosition; OnEnable returns the group to this
  // place.
  if (RectTransform* move = MoveRect()) _rest = move->anchoredPosition();
}

void GUIDamageValue::BuildSequence() {
  RectTransform* label = textContainer ? textContainer->GetComponent<RectTransform>() : nullptr;
  RectTransform* move = MoveRect();
  quarnel::ui::CanvasGroup* group = rectMove;
  _sequence = Helpers::GetSequence(*ContextsOf(object().engine()).game);
  auto scaleTo = [label](float scale, float seconds) {
    return quarnel::tweens::To<Vector3>(
        [label] {
          return label ? label->localScale() : Vector3{1, 1, 1};
        },
        [label](Vector3 v) {
          if (label) label->SetLocalScale(v);
        },
        {scale, scale, scale}, seconds);
  };
  // OnEnable sets scale 1.5, so the label shrinks to 0.7, swells to 0.84 and settles at 0.7. The
  // last step starts at 0.15 s and the joined drift of 0.8 s with it, so a showing ends at 0.95 s.
  _sequence->Append(scaleTo(0.7f, 0.1f)).Append(scaleTo(0.84f, 0.05f)).Append(scaleTo(0.7f, 0.05f));
  // The drift and the fade run from the last pop step on; progress 0..1 reads this showing's targets.
  constexpr float kDrift = 0.8f;
  auto progress = [](std::function<void(float)> apply) {
    auto tween = quarnel::tweens::Float([] { return 0.0f; }, std::move(apply), 1, kDrift);
    tween->From(0).SetEase(quarnel::Ease::Linear);
    return tween;
  };
  // The x and y tweens each write back the other axis as they find it, so they can run together
  // with different easing. _rest and _drift are read through this on each step, which lets a kept
  // sequence follow new targets.
  auto y = progress([this, move](float p) {
    if (move) move->SetAnchoredPosition({move->anchoredPosition().x, _rest.y + (_drift.y - _rest.y) * p});
  });
  y->SetEase(curve);
  _sequence->Join(y)
      .Join(progress([this, move](float p) {
        if (move) move->SetAnchoredPosition({_rest.x + (_drift.x - _rest.x) * p, move->anchoredPosition().y});
      }))
      .Join(progress([group](float p) {
        if (group) group->SetAlpha(1 - p);
      }));
  // Kept after completion so that OnEnable can restart it instead of building a new one.
  _sequence->SetAutoKill(false);
  quarnel::LinkTo(*_sequence, object());
  _sequence->OnComplete([this] { object().SetActive(false); });
}

void GUIDamageValue::OnEnable() {
  RectTransform* label = textContainer ? textContainer->GetComponent<RectTransform>() : nullptr;
  if (label) label->SetLocalScale({1.5f, 1.5f, 1.5f});
  // Every showing starts from the moving group's authored place, so a reused number drifts as a new one.
  _drift = {_rest.x + static_cast<float>(quarnel::Random::global().Range(-20, 20)), _rest.y - 20};
  if (RectTransform* move = MoveRect()) move->SetAnchoredPosition(_rest);
  if (!_sequence || !_sequence->IsActive()) BuildSequence();
  _sequence->Restart();
}

// Builds the sequence ahead, so the first showing only has to restart it; paused, because the copy
// is not on screen yet.
void GUIDamageValue::Prepare() {
  if (!_sequence || !_sequence->IsActive()) BuildSequence();
  _sequence->Pause();
}

void GUIDamageValue::OnDisable() {
  if (_sequence) _sequence->Pause();
  if (RectTransform* move = MoveRect()) move->SetLocalScale({1, 1, 1});
  if (rectMove) rectMove->SetAlpha(1);
}

void GUIDamageValue::OnDestroy() {
  // The tween callbacks capture this, so the sequence must not outlive the component.
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}

namespace {
const GUIDamageValue& TemplateOf(const std::vector<GUIDamageValue*>& pool) {
  if (pool.empty() || !pool.front()) throw quarnel::Error("the HUD has an empty damage-number pool");
  return *pool.front();
}

GUIDamageValue& CopyOfFirst(const std::vector<GUIDamageValue*>& pool) {
  const GUIDamageValue& first = TemplateOf(pool);
  quarnel::SceneObject& copy =
      quarnel::Objects::Instantiate(first.object(), first.object().transform().parent());
  copy.SetActive(false);
  GUIDamageValue* value = copy.GetComponent<GUIDamageValue>();
  if (!value) throw quarnel::Error("a copy of the damage-number template has no GUIDamageValue");
  // The template may be mid-drift when it is copied, so its remembered rest place is used, not its
  // present position.
  value->AdoptRestOf(first);
  return *value;
}
}  // namespace

void MakeReadyDamageValues(std::vector<GUIDamageValue*>& pool, int count,
                           std::vector<GUIDamageValue*>& ready) {
  if (count <= 0) return;
  const auto more = static_cast<std::size_t>(count);
  ready.reserve(ready.size() + more);
  // Leaves room for every ready copy to join the pool later without a reallocation: 5 in the pool,
  // none ready and 20 more reserve 25.
  pool.reserve(pool.size() + ready.size() + more);
  for (std::size_t i = 0; i < more; ++i) {
    GUIDamageValue& value = CopyOfFirst(pool);
    value.Prepare();
    ready.push_back(&value);
  }
}

// Looks in the pool first, then among the ready copies, and instantiates only when both fail; a
// number from outside joins the pool. It is returned inactive, so the caller must activate it
// before the next call, or the same one comes back.
GUIDamageValue& FreeDamageValue(std::vector<GUIDamageValue*>& pool, std::vector<GUIDamageValue*>& ready) {
  TemplateOf(pool);
  for (GUIDamageValue* value : pool)
    if (value && !value->object().activeSelf()) return *value;
  GUIDamageValue* value = nullptr;
  if (ready.empty()) {
    value = &CopyOfFirst(pool);
  } else {
    value = ready.back();
    ready.pop_back();
  }
  pool.push_back(value);
  return *value;
}

DamageTextSystem::DamageTextSystem(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          quarnel::ecs::AllOf(GameMatcher::SetDamage()).NoneOf(GameMatcher::DestroyEntity()).Added()),
      _contexts(contexts),
      _cameras(
          contexts.game->GetGroup(quarnel::ecs::AllOf(GameMatcher::Camera(), GameMatcher::CameraFollow()))) {}

void DamageTextSystem::Initialize() {
  if (!_contexts.ui->hasCanvas()) return;
  CanvasObj& canvas = *_contexts.ui->canvas()->obj;
  MakeReadyDamageValues(canvas.damageNumbers, canvas.readyDamageNumbers, _readyNumbers);
  MakeReadyDamageValues(canvas.critDamageValue, canvas.readyCritDamageValues, _readyCrits);
}

void DamageTextSystem::Execute(const std::vector<GameEntity*>& entities) {
  if (!_contexts.ui->hasCanvas()) throw quarnel::Error("damage numbers without a HUD canvas");
  if (_cameras.count() == 0) throw quarnel::Error("a damage number without a play camera");
  CanvasObj& canvas = *_contexts.ui->canvas()->obj;
  for (GameEntity* request : entities) {
    GUIDamageValue& value = request->isCritDamage() ? FreeDamageValue(canvas.critDamageValue, _readyCrits)
                                                    : FreeDamageValue(canvas.damageNumbers, _readyNumbers);
    // Text first, because activation starts the animation.
    value.SetDamageText(static_cast<float>(request->setDamage()->damage));
    value.object().SetActive(true);
    GameEntity* target = request->setDamage()->entity.get();
    quarnel::SceneObject* go =
        target && target->hasView() && target->view()->view ? target->view()->view->Go() : nullptr;
    value.followT = go ? &go->transform() : nullptr;
    // Without a target view or a currentRt the number still plays, only without following.
    if (!value.followT || !value.currentRt) continue;
    GameEntity* follow = _contexts.game->CreateEntity();
    follow->AddUiFollowTransform(value.followT, value.currentRt);
    follow->AddTime(0);
    follow->AddLifeTime(value.time);
  }
}

void DamageTextSystem::TearDown() {
  if (!_contexts.ui->hasCanvas()) return;
  CanvasObj& canvas = *_contexts.ui->canvas()->obj;
  for (auto* pool : {&canvas.damageNumbers, &canvas.critDamageValue})
    for (GUIDamageValue* value : *pool)
      if (value) value->object().SetActive(false);
}

// Viewport 0..1 becomes an offset from the canvas centre: on a 1920 by 1080 canvas (0.5, 0.5)
// gives (0, 0) and (1, 1) gives (960, 540).
Vector2 ViewportToCanvasCentred(Vector3 viewport, Vector2 canvasSize) {
  return {viewport.x * canvasSize.x - 0.5f * canvasSize.x, viewport.y * canvasSize.y - 0.5f * canvasSize.y};
}

UiFollowTransformSystem::UiFollowTransformSystem(Contexts& contexts)
    : _contexts(contexts),
      _follows(contexts.game->GetGroup(GameMatcher::UiFollowTransform())),
      _cameras(
          contexts.game->GetGroup(quarnel::ecs::AllOf(GameMatcher::Camera(), GameMatcher::CameraFollow()))) {}

void UiFollowTransformSystem::Execute() {
  GameEntity* cameraEntity = _cameras.count() > 0 ? _cameras.GetSingleEntity() : nullptr;
  quarnel::render::CameraComponent* camera = cameraEntity ? cameraEntity->camera()->camera : nullptr;
  // Unlike in DamageTextSystem, a missing camera or canvas is no error here: the followers keep
  // their last position for this frame.
  if (!camera || !_contexts.ui->hasCanvas()) return;
  const RectTransform* canvasRect = _contexts.ui->canvas()->obj->GetComponent<RectTransform>();
  if (!canvasRect) return;
  const Vector2 size = canvasRect->rect().size;
  for (GameEntity* entity : _follows.GetEntities(_buffer)) {
    const UiFollowTransformComponent& follow = *entity->uiFollowTransform();
    if (!follow.t || !follow.rt) continue;
    follow.rt->SetAnchoredPosition(
        ViewportToCanvasCentred(camera->WorldToViewportPoint(follow.t->position()), size));
  }
}
