#pragma once

// The whole data layer: the root and all six contexts with their event systems. Code that uses one or two
// contexts may include data/ContextsRoot.h and their own headers ("data/generated/Game/Game.h") instead.

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Audio/AudioEventSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/Input/Input.h"
#include "data/generated/Input/InputEventSystems.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/Ui/UiEventSystems.h"
