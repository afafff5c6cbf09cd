#pragma once

class AudioEntity;
struct AudioSettingsComponent;

// The volume rule: currentSoundVol x volume x (volumeSound for an effect, volumeMusic for music).
void ApplyVolume(AudioEntity& entity, const AudioSettingsComponent& settings);
