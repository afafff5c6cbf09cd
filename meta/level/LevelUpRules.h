#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/generated/components/GlobalComponents.h"
#include "meta/level/SCRLevelUpStats.h"

struct LevelStatsComponent;

// The pure rules of level points, bonus offers and their application.
namespace LevelUpRules {
constexpr int NoOffer = -1;

// One of the types SCRLevelUpStats::LevelUp names.
bool IsKnownType(std::string_view type);
// Unspent points: level - upgrageLvl.
inline int Points(int level, int upgrageLvl) {
  return level - upgrageLvl;
}
// A set of three distinct ids below `count`, one bit each. Fails for fewer than 3 entries.
int DrawOffer(int count);
// The offer after a level or bonus change: none without an unspent point, the current one when there is one,
// else a new draw over `count` entries.
int NextOffer(int level, int upgrageLvl, int setUpgrades, int count);
// The ids of the set bits, ascending, at most three (NoOffer gives 0, 1, 2).
std::vector<int> OfferIds(int setUpgrades);
// The offer's label, "{name}: +{value x 100}%". The skill bonus shortens the cooldown, so it reads as a
// decrease, as the bonus panel shows it.
std::string OfferText(const SCRLevelUpStats::LevelUp& levelUp, const std::string& name);
// Adds the bonus to its field of `stats`. False, and nothing changes, for an unknown type.
bool Apply(LevelStatsComponent& stats, const SCRLevelUpStats::LevelUp& levelUp);
}  // namespace LevelUpRules
