#pragma once
#include "platform/core/Down.h"
