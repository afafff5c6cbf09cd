/*
 * Passes the switch calls on to the SaveController instance, keeping no copy, so reads see the
 * record as it is now. SetSwitches changes that record alone; Save has to follow for it to be
 * written.
 */
#include "runtime/audio/SaveAudioSwitchStore.h"

#include "runtime/save/SaveController.h"

SaveAudioSwitchStore& SaveAudioSwitchStore::shared() {
  static SaveAudioSwitchStore store;
  return store;
}

bool SaveAudioSwitchStore::musicOn() const {
  return SaveController::Instance().Settings.musicOn;
}

bool SaveAudioSwitchStore::soundOn() const {
  return SaveController::Instance().Settings.soundOn;
}

void SaveAudioSwitchStore::SetSwitches(bool musicOn, bool soundOn) {
  SaveController::PlayerSettings& settings = SaveController::Instance().Settings;
  settings.musicOn = musicOn;
  settings.soundOn = soundOn;
}

void SaveAudioSwitchStore::Save() {
  SaveController::Save();
}
