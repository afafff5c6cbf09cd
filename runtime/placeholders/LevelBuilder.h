#pragma once

#include <memory>

#include "platform/core/Routine.h"

// Stand-ins for the location configuration and the level builder of the play scene's start-up, which the
// levels area builds. Each says once that it is not built yet.

// The location index for a difficulty (the first location until the configuration exists).
int LocationIndexForDifficulty(int difficulty);
// The location's look: sky, camera, shader globals, matcap, the objects it creates.
void ApplyLocationLook(int currentLocation);
// The level builder's routine: builds nothing and finishes in its first step, setting `finished`.
quarnel::Routine BuildLevel(std::shared_ptr<bool> finished);
