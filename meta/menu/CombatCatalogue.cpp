/*
 * Answers questions about heroes and weapons from the SCRPlayer and SCRWeapons configs. Each call
 * goes to the current Instance() and returns its result by value, so the catalogue holds no state
 * of its own.
 */
#include "meta/menu/CombatCatalogue.h"

#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapon.h"
#include "combat/config/SCRWeapons.h"
#include "platform/core/Error.h"

namespace {
// Lookups of a single hero go through this check, so -1 or an index equal to the hero count ends
// in an error and not in a read outside the table.
const SCRPlayer::Player& Hero(int hero) {
  const auto& players = SCRPlayer::Instance().players;
  if (hero < 0 || hero >= static_cast<int>(players.size()))
    throw quarnel::Error("hero " + std::to_string(hero) + " is outside the hero catalogue",
                         "Check the chosen hero against Configs/CNFPlayers.");
  return players[static_cast<std::size_t>(hero)];
}
}  // namespace

int CombatCatalogue::HeroCount() const {
  return static_cast<int>(SCRPlayer::Instance().players.size());
}

std::string CombatCatalogue::PlayerGo(int hero) const {
  return Hero(hero).playerGo;
}

ShopPrice CombatCatalogue::HeroPrice(int hero) const {
  return Hero(hero).price;
}

std::string CombatCatalogue::WeaponModel(int weaponId) const {
  // objPath is taken as relative to the weapons folder: "Axe" becomes "Weapons/Axe".
  return "Weapons/" + SCRWeapons::Instance().Weapon(weaponId, -1)->objPath;
}

IPurchaseCatalogue::WeaponInfo CombatCatalogue::Weapon(int id) const {
  const SCRWeapon* weapon = SCRWeapons::Instance().Weapon(id, -1);
  return {weapon->type, weapon->rarity};
}
