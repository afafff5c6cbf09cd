/*
 * Wraps the hero index for browsing, and on choosing charges for a locked hero before it changes
 * any component, so a failed payment leaves the choice as it was.
 */
#include "meta/hero/HeroChoice.h"

#include "meta/economy/PriceCheck.h"
#include "meta/economy/PurchaseCatalogue.h"

namespace HeroChoice {

int Browse(int hero, int delta, int count) {
  if (count <= 0) return 0;
  const int next = (hero + delta) % count;
  // The % operator keeps the sign: hero 0, delta -1 and count 5 give -1, then 4.
  return next < 0 ? next + count : next;
}

bool Choose(GlobalContext& global, int hero) {
  WeaponsEquipComponent::Character& record = global.mutableWeaponsEquip()->GetChar(hero);
  if (!record.opened) {
    if (!SetCheckSystem(PurchaseCatalogue::Get().HeroPrice(hero), global)) return false;
    record.opened = true;
    global.ReplaceChoosenHero(hero);
    global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
    return true;
  }
  global.ReplaceChoosenHero(hero);
  return true;
}

}  // namespace HeroChoice
