#pragma once

#include <string>

class AudioContext;
class AudioEntity;

// Asks for a sound: a fresh Audio entity carrying a SetSound request for an entry of the audio
// configuration. Keep the entity only to stop a loop later.
AudioEntity* RequestSound(AudioContext& audio, const std::string& name, float volume, float radius, bool loop,
                          bool sound);
