/*
 * Slides HUD pop-ups in and back out with one reusable sequence, and fills two kinds of them: a
 * coin counter and a weapon announcement. Show plays the sequence forward; its end turns it round,
 * and arriving back at the start clears the moving flag and calls onComplete. The counter's
 * routine runs beside the slide, with the target and step that Init last set.
 */
#include "meta/hud/HUDPopup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "combat/config/SCRWeapons.h"
#include "data/Contexts.h"
#include "data/EngineContexts.h"
#include "platform/core/Routine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/NumberFormat.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "runtime/shared/Helpers.h"

void HUDPopup::Awake() {
  if (!t) t = object().GetComponent<quarnel::ui::RectTransform>();
  _targetAnchor = {t ? t->anchoredPosition().x : 0, 0};
  _seq = Helpers::GetSequence(*ContextsOf(object().engine()).game);
  quarnel::ui::RectTransform* rect = t;
  if (rect)
    _seq->Append(quarnel::tweens::To<quarnel::Vector2>(
        [rect] { return rect->anchoredPosition(); },
        [rect](quarnel::Vector2 v) { rect->SetAnchoredPosition(v); }, _targetAnchor, 0.3f));
  _seq->AppendInterval(1);
  // Without this the sequence would be killed on completing, and could be neither played backwards
  // nor shown again.
  _seq->SetAutoKill(false);
  quarnel::LinkTo(*_seq, object());
  _seq->OnComplete([this] { _seq->PlayBackwards(); });
  _seq->OnRewind([this] {
    _moving = false;
    if (onComplete) onComplete();
  });
  _seq->Pause();
  Initialize();
}

void HUDPopup::OnDestroy() {
  if (_seq) _seq->Kill();
  _seq.reset();
}

void HUDPopup::Show() {
  object().SetActive(true);
  if (_seq) _seq->PlayForward();
  _moving = true;
}

int CountSpeed(int current, int target) {
  // From 0 to 53 the step is 10, shown as 10, 20, 30, 40, 50, 53. A gap under 5 divides to 0, so
  // the floor of 1 keeps the count moving.
  return std::max(1, std::abs(target - current) / 5);
}

int CountToward(int current, int target, int speed) {
  if (current < target) return std::min(target, current + speed);
  // Also taken when the two are equal; the max then gives the target back, so the idle routine
  // leaves the number alone.
  return std::max(target, current - speed);
}

void HUDMoneyField::Init(int value) {
  if (value == _target) return;
  Show();
  _target = value;
  _speed = CountSpeed(_current, value);
}

void HUDMoneyField::Complete() {
  StartRoutine(Count());
}

quarnel::Routine HUDMoneyField::Count() {
  while (true) {
    _current = CountToward(_current, _target, _speed);
    if (moneyField) moneyField->SetText(quarnel::locale::FormatInt(_current));
    co_await quarnel::WaitSeconds{0.1f};
  }
}

void HUDLootEarn::Init(int weaponId) {
  Show();
  const SCRWeapon* weapon = SCRWeapons::Instance().Weapon(weaponId, -1);
  // Keeps the index inside the three colours and markers: a rarity of 4 is shown as 2, a negative
  // one as 0.
  const int rarity = std::clamp(weapon->rarity, 0, 2);
  if (imgHighlight) imgHighlight->SetColor(rarities[rarity]);
  if (imgWeapon)
    imgWeapon->SetSprite(
        weapon->spriteImg.empty()
            ? nullptr
            : quarnel::render::RenderWorld::Of(object().engine()).loadTexture(weapon->spriteImg).get());
  for (int i = 0; i < static_cast<int>(go.size()); ++i)
    if (go[i]) go[i]->SetActive(i == rarity);
}
