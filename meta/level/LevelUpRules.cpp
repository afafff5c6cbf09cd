/*
 * Decides which bonuses are offered for level points and adds a picked one to the stats its caller
 * passes in. An offer is an int used as a 32-bit set, where bit n stands for entry n of the bonus
 * table and -1 means none. NextOffer clears, keeps or draws the set, and OfferIds turns it back
 * into ids. Field ties the config's type names to the stats members for both IsKnownType and
 * Apply.
 */
#include "meta/level/LevelUpRules.h"

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/locale/NumberFormat.h"

namespace LevelUpRules {
namespace {
double* Field(LevelStatsComponent& stats, std::string_view type) {
  if (type == "bonusDmg") return &stats.bonusDmg;
  if (type == "critDmg") return &stats.bonusCritDmg;
  if (type == "lootEarn") return &stats.bonusLootEarn;
  if (type == "speed") return &stats.bonusSpeed;
  if (type == "health") return &stats.bonusHealth;
  if (type == "skill") return &stats.bonusSkill;
  return nullptr;
}
}  // namespace

std::string OfferText(const SCRLevelUpStats::LevelUp& levelUp, const std::string& name) {
  return quarnel::locale::Format(levelUp.type == "skill" ? "{0}: -{1}%" : "{0}: +{1}%",
                                 {name, quarnel::locale::FormatDouble(levelUp.value * 100)});
}

bool IsKnownType(std::string_view type) {
  LevelStatsComponent probe;
  return Field(probe, type) != nullptr;
}

int DrawOffer(int count) {
  // With fewer than three entries the loop below could never collect three different bits and
  // would not end.
  if (count < 3)
    throw quarnel::Error("a level-up offer needs at least 3 bonuses, the table has " + std::to_string(count),
                         "Check the level-up configuration.");
  unsigned bits = 0;
  for (int drawn = 0; drawn < 3;) {
    // The remainder keeps the shift inside the 32 bits of the set, whatever the count.
    const unsigned bit = 1u << (quarnel::Random::global().Range(0, count) % 32);
    // A repeated id is drawn again without being counted: 4, 4, 0, 2 sets bits 4, 0 and 2, which
    // is 21.
    if (bits & bit) continue;
    bits |= bit;
    ++drawn;
  }
  return static_cast<int>(bits);
}

int NextOffer(int level, int upgrageLvl, int setUpgrades, int count) {
  if (Points(level, upgrageLvl) <= 0) return NoOffer;
  // A standing offer survives further level gains, so it cannot be redrawn without spending a
  // point.
  if (setUpgrades != NoOffer) return setUpgrades;
  return DrawOffer(count);
}

std::vector<int> OfferIds(int setUpgrades) {
  std::vector<int> ids;
  const auto bits = static_cast<unsigned>(setUpgrades);
  for (int id = 0; id < 32 && ids.size() < 3; ++id)
    if (bits & (1u << id)) ids.push_back(id);
  return ids;
}

bool Apply(LevelStatsComponent& stats, const SCRLevelUpStats::LevelUp& levelUp) {
  double* field = Field(stats, levelUp.type);
  if (!field) return false;
  *field += levelUp.value;
  return true;
}
}  // namespace LevelUpRules
