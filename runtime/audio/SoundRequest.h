#pragma once

#include <string>

class AudioContext;
class AudioEntity;

// Asks for a sound: a fresh Audio entity carrying a SetSound request for an entry of the audio
// configuration. Keep the entity only to stop a loop later, through an EntityHandle: the audio context
// owns it and ends it with the sound. volume: a 0..1 factor; radius (world units) is carried in the
// request, though nothing places sounds in space yet; sound: an effect, else music.
AudioEntity* RequestSound(AudioContext& audio, const std::string& name, float volume, float radius, bool loop,
                          bool sound);
