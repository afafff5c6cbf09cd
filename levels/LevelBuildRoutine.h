#pragma once

#include <memory>

#include "platform/core/Routine.h"

class Contexts;

namespace quarnel {
class Engine;
}

namespace quarnel::levels {

// Stage generations tried, each with the generator's own redraws, before the play scene gives up.
inline constexpr int kMaxStageAttempts = 3;

// The level builder's routine of the play start-up: generates and stands the run's stage in `engine` in its
// first step and sets finished. When no stage can be made or stood, logs an error, ends the run as a lost run
// ends (takings paid and written, run cleared, Game and Input emptied), tells the menu, and asks for
// "MainMenu" instead, leaving finished unset.
Routine BuildLevel(Contexts& contexts, Engine& engine, std::shared_ptr<bool> finished);

}  // namespace quarnel::levels
