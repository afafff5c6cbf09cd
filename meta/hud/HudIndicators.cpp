/*
 * Drives two HUD indicators: an enemy health bar with a delayed trailing fill, and a row of
 * booster icons. The bar is fed by health events and replays one kept sequence, whose end values
 * are members rewritten at each hit. The booster row mirrors the run's booster entities by reusing
 * inactive icons; it is cleared and listed anew as a whole, and an icon's active flag is the sole
 * record of whether it is taken.
 */
#include "meta/hud/HudIndicators.h"

#include "combat/boosters/SCRBoosterConfig.h"
#include "data/Contexts.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "runtime/shared/Helpers.h"

void GUIHealthEnemyBar::OnHealth(GameEntity*, float value, float maxValue) {
  if (!image) return;
  // A zero maximum is a character that has not been set up: show it empty rather than NaN.
  image->SetFillAmount(maxValue > 0 ? value / maxValue : 0);
  if (!lerpImage) return;
  // The trail starts from where it stands now, not from the previous health: halfway through
  // draining from 1 to 0.6 it shows 0.8, and a hit to 30 of 100 at that moment makes it drain from
  // 0.8 to 0.3.
  _trailFrom = lerpImage->fillAmount();
  _trailTo = image->fillAmount();
  // One kept sequence per bar, restarted by every hit: a hit allocates nothing.
  if (!_currentSequence || !_currentSequence->IsActive()) {
    quarnel::ui::Image* trail = lerpImage;
    _currentSequence = Helpers::GetSequence(*ContextsOf(object().engine()).game);
    // The tween runs a plain progress from 0 to 1 and the setter reads both ends at each step, so
    // the same sequence serves later hits with new values.
    auto drain = quarnel::tweens::Float(
        [] { return 0.0f; },
        [this, trail](float p) { trail->SetFillAmount(_trailFrom + (_trailTo - _trailFrom) * p); }, 1,
        kTrailDrain);
    drain->From(0);
    _currentSequence->AppendInterval(kTrailWait).Append(drain);
    _currentSequence->SetAutoKill(false);
    quarnel::LinkTo(*_currentSequence, object());
  }
  _currentSequence->Restart();
}

void GUIHealthEnemyBar::Update() {
  auto* canvas = object().GetComponentInChildren<quarnel::ui::Canvas>();
  // Tried again each frame until a main camera exists; after that the canvas keeps the one it has.
  if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(quarnel::render::CameraComponent::main());
}

void GUIHealthEnemyBar::OnDestroy() {
  if (_currentSequence) _currentSequence->Kill();
  _currentSequence.reset();
}

HUDIcon& HUDBoosterIcons::GetFree() {
  if (freeIcons.empty() || !freeIcons.front()) throw quarnel::Error("the booster row has no icon template");
  // Free means inactive, so the caller must activate the icon before asking again, or it gets the
  // same one twice.
  for (HUDIcon* icon : freeIcons)
    if (icon && !icon->object().activeSelf()) return *icon;
  HUDIcon& first = *freeIcons.front();
  quarnel::SceneObject& copy =
      quarnel::Objects::Instantiate(first.object(), first.object().transform().parent());
  HUDIcon* icon = copy.GetComponent<HUDIcon>();
  if (!icon) throw quarnel::Error("a copy of the booster icon template has no HUDIcon");
  freeIcons.push_back(icon);
  return *icon;
}

void HUDBoosterIcons::OnEnable() {
  List();
}

void HUDBoosterIcons::OnDisable() {
  Clear();
}

void HUDBoosterIcons::Update() {
  // Boosters are only ever added during a run, so a new count is a new booster.
  if (ContextsOf(object().engine()).totalGame->GetGroup(TotalGameMatcher::Booster()).count() == _listed)
    return;
  // Frees the icons first; otherwise List would find them in use and add a second set beside them.
  Clear();
  List();
}

void HUDBoosterIcons::List() {
  Contexts& contexts = ContextsOf(object().engine());
  const auto& boosters = SCRBoosterConfig::Instance().allBoosters;
  auto& render = quarnel::render::RenderWorld::Of(object().engine());
  auto& group = contexts.totalGame->GetGroup(TotalGameMatcher::Booster());
  _listed = group.count();
  for (TotalGameEntity* entity : group.GetEntities()) {
    const int id = entity->booster()->id;
    if (id < 0 || id >= static_cast<int>(boosters.size()))
      throw quarnel::Error("booster " + std::to_string(id) + " is not in the booster catalogue");
    HUDIcon& icon = GetFree();
    icon.object().SetActive(true);
    const std::string& img = boosters[id].img;
    if (icon.img) icon.img->SetSprite(img.empty() ? nullptr : render.loadTexture(img).get());
  }
}

void HUDBoosterIcons::Clear() {
  for (HUDIcon* icon : freeIcons)
    if (icon) icon->object().SetActive(false);
}
