/*
 * Two small scene helpers: one switches the game context's TimeDelta from a button, the other
 * writes its position to the log.
 */
#include "runtime/debug/DebugTestBehaviours.h"

#include <string>

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

void Check::Start() {
  if (ntm) ntm->onClick().Add([this] { UpdateO(); });
}

void Check::UpdateO() {
  GameContext& game = *ContextsOf(object().engine()).game;
  // Without a TimeDelta the first click creates one at 0, which pauses; the next click sets 1.
  if (!game.hasTimeDelta()) {
    game.SetTimeDelta(0, -1);
  } else {
    // Any value other than 0 counts as running, so 0.5 goes to 0 and then comes back as 1.
    game.ReplaceTimeDelta(game.timeDelta()->value == 0 ? 1.0f : 0.0f, -1);
  }
}

void Test::Update() {
  const quarnel::Vector3 p = transform().position();
  quarnel::Log::Message("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                        ")");
}
