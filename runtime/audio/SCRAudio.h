#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarnel {
class Resources;
namespace audio {
class AudioClip;
}
}  // namespace quarnel

// One playable sound of the audio configuration.
struct AudioComp {
  std::string idName;  // the key of requests, compared exactly
  quarnel::audio::AudioClip* clip = nullptr;
  float vol = 0;  // the entry's own volume factor, 0..1
};

// The audio configuration ("Configs/CNFAudio").
class SCRAudio {
 public:
  static constexpr std::string_view Path = "Configs/CNFAudio";

  std::vector<AudioComp> audios;

  // The configuration asset of `resources`; an empty one (every name unknown) when it cannot be loaded,
  // which the resource loader has already logged. The resources keep it loaded.
  static const SCRAudio& Of(quarnel::Resources& resources);
  // The configuration of the current content catalogue's resources.
  static const SCRAudio& Instance();

  // The first entry named exactly `name`; an empty entry (no name, no clip, vol 0) when there is none.
  const AudioComp& GetAudio(std::string_view name) const;
};
