/*
 * Runs the loading curtain as a single persistent copy that is created on demand. A caller goes
 * through PreloaderCurtain to SetPreloader, which activates the object, fades the whole group and
 * reports back when the fade ends. Enabling the object also starts a separate, delayed fade of the
 * inner image. The fades are linked to the Alive check, because their callbacks hold raw pointers
 * into this object.
 */
#include "meta/windows/GUIPreloader.h"

#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {
std::shared_ptr<quarnel::ValueTween<float>> Fade(quarnel::ui::CanvasGroup* group, float to, float seconds) {
  return quarnel::tweens::Float([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                                to, seconds);
}
}  // namespace

// The comparison keeps the late destruction of a replaced copy from clearing the pointer to its
// successor.
GUIPreloader::~GUIPreloader() {
  *_alive = false;
  if (_instance == this) _instance = nullptr;
}

GUIPreloader* GUIPreloader::Instance() {
  if (_instance && !_instance->object().pendingDestroy()) return _instance;
  _instance = nullptr;
  quarnel::SceneObject* copy = quarnel::Objects::Instantiate("GUI/Preloader");
  if (!copy) return nullptr;
  _instance = copy->GetComponentInChildren<GUIPreloader>(true);
  if (!_instance) {
    quarnel::Log::Error("GUI/Preloader has no GUIPreloader");
    quarnel::Objects::Destroy(*copy);
    return nullptr;
  }
  quarnel::Objects::DontDestroyOnLoad(*copy);
  return _instance;
}

std::function<bool()> GUIPreloader::Alive() const {
  // Holding the flag weakly lets this check outlive the preloader: it answers false once the flag
  // is cleared or freed.
  return [alive = std::weak_ptr<bool>(_alive)] {
    auto flag = alive.lock();
    return flag && *flag;
  };
}

void GUIPreloader::OnEnable() {
  if (!_image) return;
  _image->SetAlpha(0);
  auto sequence = quarnel::tweens::NewSequence();
  // The image stays transparent for 1 s and then takes 0.5 s, so it is fully visible 1.5 s after
  // enabling.
  sequence->AppendInterval(1).Append(Fade(_image, 1, 0.5f));
  sequence->SetRealTime().SetLink(Alive());
}

void GUIPreloader::SetPreloader(bool set, std::function<void()> onComplete) {
  object().SetActive(true);
  auto finish = [this, set, onComplete = std::move(onComplete)] {
    // The callback runs before the object is switched, so it still finds the curtain active.
    if (onComplete) onComplete();
    object().SetActive(set);
  };
  if (!_canvasGroup) {
    finish();
    return;
  }
  // The start value is forced: set runs alpha from 0 to 1, otherwise from 1 to 0, whatever it was
  // before.
  _canvasGroup->SetAlpha(set ? 0.0f : 1.0f);
  Fade(_canvasGroup, set ? 1.0f : 0.0f, 1)->SetRealTime().SetLink(Alive()).OnComplete(std::move(finish));
}

void PreloaderCurtain::SetPreloader(bool show, std::function<void()> onComplete) {
  if (GUIPreloader* preloader = GUIPreloader::Instance()) {
    preloader->SetPreloader(show, std::move(onComplete));
  } else if (onComplete) {
    onComplete();
  }
}
