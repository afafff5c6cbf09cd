/*
 * Keeps a label's text in step with the shared localisation table by subscribing while enabled and
 * looking the key up again on each notice.
 */
#include "platform/ui/LocalizedLabel.h"

#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Label.h"

namespace quarnel::ui {

LocalizedLabel::~LocalizedLabel() {
  if (subscription_) locale::Localization::Shared().Unsubscribe(subscription_);
}

void LocalizedLabel::SetKey(std::string key) {
  key_ = std::move(key);
  Refresh();
}

void LocalizedLabel::OnEnable() {
  // The callback holds a bare this, so the subscription must not outlive the component; the
  // destructor ends one still open.
  if (!subscription_) subscription_ = locale::Localization::Shared().Subscribe([this] { Refresh(); });
  Refresh();
}

void LocalizedLabel::OnDisable() {
  locale::Localization::Shared().Unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizedLabel::Refresh() {
  if (Label* label = object().GetComponent<Label>())
    label->SetText(locale::Localization::Shared().Text(key_));
}

}  // namespace quarnel::ui
