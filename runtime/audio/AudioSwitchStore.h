#pragma once

// Where the music and sound switches are stored: the Settings record of the progress save. The save layer
// provides it to InitAudioSystem.
class AudioSwitchStore {
 public:
  virtual ~AudioSwitchStore() = default;
  virtual bool musicOn() const = 0;
  virtual bool soundOn() const = 0;
  // Writes the switches into the record; they reach the preferences with the next save.
  virtual void SetSwitches(bool musicOn, bool soundOn) = 0;
  // Writes the whole save to the preferences.
  virtual void Save() = 0;
};
