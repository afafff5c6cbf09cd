#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Button;
}

// Opens the games service's achievement list.
class AchievementButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;

 protected:
  void Start() override;
};

// Signs in or out; shows `login` while signed out and `logout` while signed in.
class PlayServicesButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  quarnel::SceneObject* login = nullptr;
  quarnel::SceneObject* logout = nullptr;

  void ChangeState(bool state);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::uint64_t subscription_ = 0;
};

// The two behaviours' fields, for object templates.
void RegisterServicesTypes();
