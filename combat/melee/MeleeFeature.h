#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;
struct Services;

// "Melee": catch the events, strike, start swings, animation speed, damage, trail, weapon flag.
class MeleeFeature final : public SystemTree {
 public:
  MeleeFeature(Contexts& contexts, Services& services);
};
