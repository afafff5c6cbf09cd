#pragma once

// Registers the runtime's scene components with the engine's type registry; safe to call again.
void RegisterRuntimeTypes();

// Registers the platform layers' scene components (physics, navigation, render, audio, interface, animation,
// tweens, camera), every kind the game's content names; safe to call again.
void RegisterPlatformTypes();
