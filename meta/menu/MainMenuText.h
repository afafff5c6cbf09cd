#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace quarnel {
class Sequence;
}
namespace quarnel::ui {
class LocalizedLabel;
class RectTransform;
}  // namespace quarnel::ui

// The page title: a change folds the title to zero height, swaps the key and unfolds it (0.25 s each).
class MainMenuText final : public quarnel::Behaviour {
 public:
  // `key` is a localisation key. A change while one plays cuts it short; without currentRect the key is
  // swapped at once.
  void SetTextObj(const std::string& key);

  quarnel::ui::LocalizedLabel* txt = nullptr;
  quarnel::ui::RectTransform* currentRect = nullptr;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<quarnel::Sequence> _currentSequence;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
