#pragma once

#include <vector>

#include "platform/tween/Sequence.h"
#include "runtime/core/SceneInterfaces.h"

namespace quarnel::render {
class ParticleSystemComponent;
}

// A particle effect switched on and off smoothly: switching off stops the emission and hides the particle
// objects only once the longest-living particle is gone.
class ParticleObjActive final : public IActive {
 public:
  std::vector<quarnel::render::ParticleSystemComponent*> particles;

  bool Active() const override;
  void Active(bool value) override { value ? Activate() : Deactivate(); }
  void Activate();
  void Deactivate();

 protected:
  void OnDestroy() override { CompletePending(); }

 private:
  void Emit(bool on);
  void CompletePending();

  quarnel::SequenceHandle seq_;
};
