#pragma once

#include <string_view>

namespace quarnel {

// An event raised by a clip: the receiver function it is meant for, its string parameter, and the weight
// of the clip that raised it (below 1 while a cross-fade blends two clips). The texts belong to the
// animator's description: copy them to keep them past the call.
struct AnimationEvent {
  std::string_view function;
  std::string_view parameter;
  float time = 0;  // clip time of the event, seconds
  float weight = 1;
};

}  // namespace quarnel
