#pragma once

// The whole entity store.
#include "platform/ecs/Collector.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/EntityRange.h"
#include "platform/ecs/Errors.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/MultiReactiveSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
