#pragma once
#include "platform/core/Down.h"
#include "runtime/view/Up.h"
