#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "platform/ecs/ReactiveSystem.h"

namespace quarnel {
class Tween;
}

// Cross-fades music: a new track fades in over 0.5 s of game time while every other track fades out over
// 5 s of real time and is then ended.
class SetAudioMusicSystem final : public quarnel::ecs::ReactiveSystem<AudioEntity> {
 public:
  static constexpr float FadeOutSeconds = 5.0f;
  static constexpr float FadeInSeconds = 0.5f;

  explicit SetAudioMusicSystem(Contexts& contexts);

 protected:
  bool Filter(AudioEntity* entity) override { return entity->hasAudio() && !entity->isSound(); }
  void Execute(const std::vector<AudioEntity*>& entities) override;

 private:
  struct Fade {
    quarnel::ecs::EntityHandle<AudioEntity> entity;
    std::shared_ptr<quarnel::Tween> tween;
  };

  bool IsFadingOut(AudioEntity* entity);
  void FadeOut(AudioEntity* entity);
  void FadeIn(AudioEntity* entity);

  quarnel::ecs::Group<AudioEntity>& music_;
  std::vector<AudioEntity*> buffer_;
  std::vector<Fade> fadingOut_;
};
