/*
 * Plays the opening of a chest as a chain of tweens. SetLootBox clears the last opening and queues
 * one hidden view per thing won; OpenLootBox then shakes the chosen model and triggers its
 * opening, and when that sequence completes FlyOut sends the queued views to their places and
 * reveals the close button. Each tween started on the way is kept in _tweens, so that ResetOpening
 * can stop the opening at any stage, both for a new chest and when the window is disabled.
 */
#include "meta/chests/GUIChestOpenWindow.h"

#include <string>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameSceneComponents.h"
#include "meta/chests/GUIChestItem.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/widgets/FreeObject.h"
#include "platform/anim/Animator.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
const int OPENID = quarnel::Animator::StringToHash("Open");

std::string AmountOf(int amount, const char* key) {
  return quarnel::locale::Format("{0} {1}", {amount, quarnel::locale::Localization::Shared().Text(key)});
}

// Shakes the anchored position, which has two axes, through a three-axis tween: z goes in as 0 and
// is dropped on the way back. The callbacks hold `rect` by reference, so the tween is linked to
// the object that owns it.
std::shared_ptr<quarnel::ShakeTween> ShakeAnchored(quarnel::ui::RectTransform& rect, float vibrato) {
  auto shake = quarnel::tweens::Shake(
      [&rect] {
        const quarnel::Vector2 p = rect.anchoredPosition();
        return quarnel::Vector3{p.x, p.y, 0};
      },
      [&rect](quarnel::Vector3 p) {
        rect.SetAnchoredPosition({p.x, p.y});
      },
      GUIChestOpenWindow::kShake, 20, vibrato, 90);
  quarnel::LinkTo(*shake, rect.object());
  return shake;
}

quarnel::ui::RectTransform* RectOf(quarnel::Animator* model) {
  return model ? model->GetComponent<quarnel::ui::RectTransform>() : nullptr;
}
}  // namespace

void GUIChestOpenWindow::Initialize() {
  // An empty but non-null weapon list; GUIChestOpenInitializeSystem replaces these values with the
  // rolled contents.
  mainEntity()->AddGUIChestOpen(this, 0, 0, std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(),
                                0);
}

void GUIChestOpenWindow::OnDisable() {
  GUICrossmenuWindow::OnDisable();
  ResetOpening();
}

void GUIChestOpenWindow::SetLootBox(int money, int prem,
                                    const std::vector<SaveControllerRecords::WeaponObj>& weapons) {
  ResetOpening();
  if (money != 0) {
    // Coins have no picture of their own here, so the first coin pack of the shop lends its
    // sprite. With no packs the path is empty and the view shows no icon.
    const auto& packs = SCRShopConfig::Instance().moneys;
    Queue(AmountOf(money, "Coins"), packs.empty() ? "" : packs.front().sprite, GUIChestItem::Coins, 0);
  }
  if (prem != 0) {
    const auto& packs = SCRShopConfig::Instance().prems;
    Queue(AmountOf(prem, "Crystals"), packs.empty() ? "" : packs.front().sprite, GUIChestItem::Crystals, 0);
  }
  SCRWeapons& catalogue = SCRWeapons::Instance();
  for (const SaveControllerRecords::WeaponObj& weapon : weapons) {
    const SCRWeapon* definition = catalogue.Weapon(weapon.id, -1);
    Queue(quarnel::locale::Localization::Shared().Text(definition->gunName), definition->spriteImg,
          GUIChestItem::Weapon, definition->rarity);
  }
  // The views are in place but invisible at scale 0 until FlyOut grows them to 1.
  for (GUIChestItem* item : _currentQueue)
    if (item->childPos) item->childPos->SetLocalScale({0, 0, 0});
}

void GUIChestOpenWindow::Queue(const std::string& text, const std::string& img, int type, int addValue) {
  GUIChestItem* item = GetFreeObject(items, true);
  if (!item) throw quarnel::Error("the chest-opening window has no item view to show its contents");
  item->SetItem(text, img, type, addValue);
  _currentQueue.push_back(item);
}

void GUIChestOpenWindow::OpenLootBox(int chest) {
  // An empty slot in `chests` counts as a missing model, just like an index outside the list.
  if (chest < 0 || chest >= static_cast<int>(chests.size()) || !chests[static_cast<std::size_t>(chest)])
    throw quarnel::Error("the chest-opening window has no model for chest " + std::to_string(chest),
                         "Give the window one chest model per chest kind.");
  quarnel::Animator& model = *chests[static_cast<std::size_t>(chest)];
  // Off first, so a model shown by the last opening starts closed again.
  for (quarnel::Animator* other : chests)
    if (other) other->object().SetActive(false);
  model.object().SetActive(true);

  auto sequence = quarnel::tweens::NewSequence();
  quarnel::LinkTo(*sequence, object());
  if (quarnel::ui::RectTransform* rect = RectOf(&model)) {
    _shaken = rect;
    // Remembered so that ResetOpening can put the model back if the shake is cut short.
    _shakenOrigin = rect->anchoredPosition();
    // The first shake runs from 0 to 0.5 s and the weaker second one from 0.5 to 1 s. The trigger
    // below fires between them at 0.5 s, and FlyOut follows at 1 s.
    sequence->Append(ShakeAnchored(*rect, 10)).Insert(kShake, ShakeAnchored(*rect, 5));
  } else {
    // A model without a RectTransform can't shake, but the same 1 s passes, so the trigger and
    // FlyOut keep their times.
    sequence->AppendInterval(2 * kShake);
  }
  sequence->InsertCallback(kShake, [&model] { model.SetTrigger(OPENID); });
  sequence->OnComplete([this] { FlyOut(); });
  _tweens.push_back(sequence);
}

void GUIChestOpenWindow::FlyOut() {
  // The shake has ended by now, so a later reset has no position to restore.
  _shaken = nullptr;
  const quarnel::Vector3 from = childPos ? childPos->transform().position() : transform().position();
  for (std::size_t k = 0; k < _currentQueue.size(); ++k) {
    quarnel::ui::RectTransform* part = _currentQueue[k]->childPos;
    if (!part) continue;
    if (quarnel::ui::RectTransform* parent = part->parentRect()) {
      // The start point is a world position, while each view is placed relative to its own parent,
      // so it is converted per view. The view keeps its z.
      const quarnel::Vector2 local = parent->WorldToLocal(from);
      part->SetLocalPosition({local.x, local.y, part->localPosition().z});
    }
    const float delay = kItemStep * static_cast<float>(k);
    // The target is anchored position 0, 0, the view's place within its parent.
    auto move = quarnel::tweens::To<quarnel::Vector2>(
        [part] { return part->anchoredPosition(); },
        [part](quarnel::Vector2 p) { part->SetAnchoredPosition(p); }, quarnel::Vector2{0, 0}, kItemFlight);
    quarnel::LinkTo(*move, part->object());
    move->SetDelay(delay);
    auto scale = quarnel::tweens::Scale(part->transform(), quarnel::Vector3{1, 1, 1}, kItemFlight);
    scale->SetDelay(delay);
    _tweens.push_back(move);
    _tweens.push_back(scale);
  }
  // Counted from the start of FlyOut. With three views they start at 0, 0.1 and 0.2 s, the last
  // lands at 0.4 s, and the button appears at 0.1 * 3 + 0.2 = 0.5 s. An empty queue still waits
  // 0.2 s.
  const float revealAt = kItemStep * static_cast<float>(_currentQueue.size()) + kItemFlight;
  auto reveal = quarnel::tweens::DelayedCall(revealAt, [this] {
    if (!closeButtons.empty() && closeButtons.front()) closeButtons.front()->object().SetActive(true);
  });
  quarnel::LinkTo(*reveal, object());
  _tweens.push_back(reveal);
}

void GUIChestOpenWindow::ResetOpening() {
  // Tweens are killed before anything is moved back; a shake still running would shift the model
  // again, and a pending reveal would bring the close button back.
  for (const auto& tween : _tweens)
    if (tween->IsActive()) tween->Kill();
  _tweens.clear();
  if (_shaken) _shaken->SetAnchoredPosition(_shakenOrigin);
  _shaken = nullptr;
  _currentQueue.clear();
  for (GUIChestItem* item : items)
    if (item) item->object().SetActive(false);
  if (!closeButtons.empty() && closeButtons.front()) closeButtons.front()->object().SetActive(false);
}
