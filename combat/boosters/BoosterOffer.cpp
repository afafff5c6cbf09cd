/*
 * Draws distinct booster ids by rejection: an id already picked is thrown away and drawn again
 * until the offer is full.
 */
#include "combat/boosters/BoosterOffer.h"

#include <algorithm>

#include "platform/core/Random.h"

std::vector<int> DrawBoosterOffer(int count, quarnel::Random& random) {
  constexpr int kSlots = 3;
  std::vector<int> picks;
  // A count of 2 gives 2 slots and a negative count gives 0.
  const int slots = std::clamp(count, 0, kSlots);
  picks.reserve(static_cast<std::size_t>(slots));
  while (static_cast<int>(picks.size()) < slots) {
    const int a = random.Range(0, count);
    if (std::find(picks.begin(), picks.end(), a) == picks.end()) picks.push_back(a);
  }
  return picks;
}
