#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;
class GameRegistry;
struct Services;

// The combat features of the play scene's "Update" tree, each in its fixed order. A member another area (or
// a later part of combat) builds is made through the registry under its own name, so it takes its place
// once registered and is a placeholder until then.

// "Player": the hero's spawn, weapon, skill, death and revive, target lock and health totals.
class PlayerFeature final : public SystemTree {
 public:
  PlayerFeature(Contexts& contexts, Services& services, const GameRegistry& registry);
};

// "Character": every character's cooldowns, health check, death, movement, facing, animation and
// the crediting of damage to weapons.
class CharacterFeature final : public SystemTree {
 public:
  CharacterFeature(Contexts& contexts, Services& services, const GameRegistry& registry);
};

// "Weapon". WeaponMultipleShootsSystem stands before WeaponShootPrepare, so that a burst's wishes release
// shots.
class WeaponFeature final : public SystemTree {
 public:
  WeaponFeature(Contexts& contexts, Services& services, const GameRegistry& registry);
};

// "Modificators": blasts, auras, homing, splash, rewards and buffs make their damage requests, then
// DamageDealSystem resolves them in the same pass.
class ModificatorFeature final : public SystemTree {
 public:
  ModificatorFeature(Contexts& contexts, Services& services, const GameRegistry& registry);
};

// "Inputs": the player's wishes from the Input context.
class InputFeature final : public SystemTree {
 public:
  InputFeature(Contexts& contexts, Services& services);
};

// "Controlls Stick" of the global tree.
class ControllsStickFeature final : public SystemTree {
 public:
  explicit ControllsStickFeature(Contexts& contexts);
};
