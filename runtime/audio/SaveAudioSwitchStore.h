#pragma once

#include "runtime/audio/AudioSwitchStore.h"

// The switches in the progress save's Settings record (SaveController).
class SaveAudioSwitchStore final : public AudioSwitchStore {
 public:
  // The one store over the save; lives for the process.
  static SaveAudioSwitchStore& shared();

  bool musicOn() const override;
  bool soundOn() const override;
  void SetSwitches(bool musicOn, bool soundOn) override;
  void Save() override;
};
