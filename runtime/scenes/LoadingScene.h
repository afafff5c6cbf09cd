#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"

class GlobalContext;
namespace quarnel {
class Engine;
}  // namespace quarnel

// The scene change, one step per frame: curtain up, "EmptyScene", release unused resources, the target
// scene, half a second of real time, wait for the scene to declare itself loaded, curtain down. A target
// that fails to load is reported and replaced by "MainMenu". The engine and the Global context must outlive
// the routine.
quarnel::Routine LoadingScene(quarnel::Engine& engine, GlobalContext& global, std::string level);

// A routine as the Global Enumerator component holds it: each call advances one step, false once it ended.
std::function<bool()> AsEnumerator(quarnel::Routine routine);
