#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {

// Clips the drawing and the input of its subtree to its own rectangle (the viewport of a scroll view).
class RectMask final : public Behaviour {};

}  // namespace quarnel::ui
