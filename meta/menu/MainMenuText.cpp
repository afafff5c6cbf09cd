/*
 * Changes a title in three steps: squash its rect to zero height, swap the localisation key,
 * stretch it back. SetTextObj kills the running sequence before building another, so the latest
 * key wins.
 */
#include "meta/menu/MainMenuText.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"

namespace {
std::shared_ptr<quarnel::ValueTween<float>> ScaleY(quarnel::ui::RectTransform* rect, float to) {
  return quarnel::tweens::Float([rect] { return rect->localScale().y; },
                                [rect](float y) {
                                  // Read afresh on each step, so x and z keep the values they have
                                  // by then.
                                  quarnel::Vector3 s = rect->localScale();
                                  rect->SetLocalScale({s.x, y, s.z});
                                },
                                to, 0.25f);
}
}  // namespace

void MainMenuText::SetTextObj(const std::string& key) {
  if (_currentSequence) _currentSequence->Kill();
  _currentSequence = nullptr;
  if (!currentRect) {
    if (txt) txt->SetKey(key);
    return;
  }
  auto sequence = quarnel::tweens::NewSequence();
  sequence->Append(ScaleY(currentRect, 0)).AppendCallback([this, key] {
    if (txt) txt->SetKey(key);
  });
  // The target is 1 whatever the height was at the start, so a change that interrupts a
  // half-folded title still ends at full size.
  sequence->Append(ScaleY(currentRect, 1));
  // The link holds a weak pointer, so it reports false once OnDestroy has reset _alive.
  sequence->SetLink([alive = std::weak_ptr<bool>(_alive)] { return !alive.expired(); });
  _currentSequence = sequence;
}

void MainMenuText::OnDestroy() {
  if (_currentSequence) _currentSequence->Kill();
  _alive.reset();
}
