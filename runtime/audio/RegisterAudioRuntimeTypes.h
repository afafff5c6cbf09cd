#pragma once

// Registers the audio configuration, the sound pool and the sound behaviours with the engine's type
// registry (idempotent). Needs the audio layer's types (RegisterAudioTypes) first.
void RegisterAudioRuntimeTypes();
