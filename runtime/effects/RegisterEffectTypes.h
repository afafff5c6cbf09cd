#pragma once

// Registers the effect behaviours and composers with the engine's type registry (idempotent). Needs the
// render, ui and camera layers' types first.
void RegisterEffectTypes();
