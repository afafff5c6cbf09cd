#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;
struct Services;

// "Immune": the immunity flag from immunity buffs, then its effect.
class ImmuneFeature final : public SystemTree {
 public:
  explicit ImmuneFeature(Contexts& contexts);
};

// "Booster": the offer, the owned boosters, the nine kinds, the game state of the choice, and "Immune".
class BoosterFeature final : public SystemTree {
 public:
  BoosterFeature(Contexts& contexts, Services& services);
};
