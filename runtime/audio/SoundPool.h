#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::audio {
class AudioSource;
}

// The engine audio sources every sound plays on, kept across scene loads ("SoundPool" template). A source is
// free while its object is inactive; activating its object starts its clip.
class SoundPool : public quarnel::Behaviour {
 public:
  static constexpr std::string_view Path = "SoundPool";

  std::vector<quarnel::audio::AudioSource*> allSources;
  // The sources made with the pool: as many as the busiest fight plays at once, so that none is made then.
  int readySources = 0;

  // The pool, made from its template on first use. Error when the template or its pool is missing.
  static SoundPool& Instance();

  // The first free source; when all are busy, a new inactive copy of the first one under its parent. The
  // pool's objects own the sources; they stay valid while the pool lives. An
  // Error when the pool has no sources.
  quarnel::audio::AudioSource* GetFreeAudio();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A new inactive copy of the first source under its parent.
  quarnel::audio::AudioSource* AddSource();

  static inline SoundPool* instance_ = nullptr;
};
