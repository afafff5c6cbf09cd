#pragma once

#include <string>
#include <vector>

#include "runtime/core/EntityComposer.h"

namespace quarnel::render {
class TrailRendererComponent;
class ParticleSystemComponent;
}  // namespace quarnel::render

// A weapon swing's trail driven by two animation events of the bound entity: beginAnim shows it at full
// length, endAnim shrinks it over `time` and then hides it.
class TrailParticleAnimComposer final : public EntityComposer {
 public:
  std::vector<quarnel::render::TrailRendererComponent*> trail;
  std::vector<quarnel::render::ParticleSystemComponent*> systems;
  std::string beginAnim;
  std::string endAnim;
  float time = 0;  // seconds

  void InitComposer(GameEntity* entity) override;
  void SetBegin();
  void SetEnd();

 protected:
  void Awake() override;

 private:
  void Emit();

  std::vector<float> begin_;  // each trail's authored time
};
