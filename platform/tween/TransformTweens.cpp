/*
 * Binds the general value and shake tweens to a transform's position or scale. Each function
 * passes a getter and a setter that hold the transform by reference, then Linked ties the tween to
 * the transform's object. Tween::Advance checks that link before it moves the tween, so updates
 * stop reaching the transform once its object is gone.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/tween/TweenLink.h"
#include "platform/tween/Tweens.h"

namespace quarnel::tweens {

namespace {
template <class T>
std::shared_ptr<T> Linked(std::shared_ptr<T> tween, Transform& transform) {
  LinkTo(*tween, transform.object());
  return tween;
}
}  // namespace

std::shared_ptr<ValueTween<Vector3>> Move(Transform& t, Vector3 end, float duration) {
  return Linked(
      To<Vector3>([&t] { return t.position(); }, [&t](Vector3 p) { t.SetPosition(p); }, end, duration), t);
}

std::shared_ptr<ValueTween<float>> MoveY(Transform& t, float end, float duration) {
  return Linked(Float([&t] { return t.position().y; },
                      [&t](float y) {
                        // Reads the whole position at each step and replaces y alone, so x and z
                        // may be changed by other code or another tween meanwhile.
                        Vector3 p = t.position();
                        p.y = y;
                        t.SetPosition(p);
                      },
                      end, duration),
                t);
}

std::shared_ptr<ValueTween<Vector3>> Scale(Transform& t, Vector3 end, float duration) {
  return Linked(
      To<Vector3>([&t] { return t.localScale(); }, [&t](Vector3 s) { t.SetLocalScale(s); }, end, duration),
      t);
}

std::shared_ptr<ValueTween<Vector3>> Scale(Transform& t, float end, float duration) {
  return Scale(t, Vector3{end, end, end}, duration);
}

std::shared_ptr<ValueTween<float>> ScaleY(Transform& t, float end, float duration) {
  return Linked(Float([&t] { return t.localScale().y; },
                      [&t](float y) {
                        Vector3 s = t.localScale();
                        s.y = y;
                        t.SetLocalScale(s);
                      },
                      end, duration),
                t);
}

std::shared_ptr<ShakeTween> ShakePosition(Transform& t, float duration, float strength, float vibrato,
                                          float randomness) {
  // The local position is captured when the shake starts, so a moving parent carries the shake
  // along, while other writes to the local position are overwritten until it ends.
  return Linked(Shake([&t] { return t.localPosition(); }, [&t](Vector3 p) { t.SetLocalPosition(p); },
                      duration, strength, vibrato, randomness),
                t);
}

}  // namespace quarnel::tweens
