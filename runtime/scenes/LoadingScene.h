#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"

// The scene change, one step per frame: curtain up, "EmptyScene", release unused resources, the target
// scene, half a second of real time, wait for the scene to declare itself loaded, curtain down. A target
// that fails to load is reported and replaced by "MainMenu".
quarnel::Routine LoadingScene(std::string level);

// A routine as the Global Enumerator component holds it: each call advances one step, false once it ended.
std::function<bool()> AsEnumerator(quarnel::Routine routine);
