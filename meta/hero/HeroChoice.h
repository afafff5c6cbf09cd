#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"

// The rules of the hero page: browsing with wrap, choosing, and buying a locked hero.
namespace HeroChoice {
// The hero `delta` steps from `hero`, wrapping over `count` heroes.
int Browse(int hero, int delta, int count);
// An opened hero becomes the chosen one. A locked one is paid with the plain price check (coins or
// crystals) and then opened and chosen; short of money, the not-enough pop-up and nothing else. This path
// sets no BoughtShop and does not level the hero's first weapon. True when the hero is now chosen.
bool Choose(GlobalContext& global, int hero);
}  // namespace HeroChoice
