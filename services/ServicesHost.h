#pragma once

#include "platform/engine/Behaviour.h"

// The services' place in the frame, on the hidden object "__ServicesWrapper" (kept across scene loads):
// counts real play time, runs the games-service wrapper's end-of-frame routines in the late phase, and
// passes the application's pause notices to the notifications.
class ServicesHost final : public quarnel::Behaviour {
 public:
  // Creates the object once for the current engine. The host is owned by that object; a call after it was
  // destroyed makes a new one.
  static ServicesHost& Ensure();

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline ServicesHost* instance_ = nullptr;
};
