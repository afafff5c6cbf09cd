#pragma once

class Contexts;
class GameEntity;

// The hero skills and the revive's immunity, each one buff entity acting on the target character for a
// fixed time of game time. The target must have an Id.
class Skills {
 public:
  // The chosen hero's skill: hero 0 UseSkill, hero 1 UseBuffAbsorb, any other none.
  static void UseBuff(GameEntity* target, Contexts& contexts);
  // 5 s of half the chosen ranged weapon's attack speed more, with shake and skill visual.
  static void UseSkill(GameEntity* target, Contexts& contexts);
  // 6 s of 0.3 absorb and 0.65 reflect chance (damage factor 5), with shake and skill visual.
  static void UseBuffAbsorb(GameEntity* target, Contexts& contexts);
  // 3 s of immunity.
  static void ImmunDamage(GameEntity* target, Contexts& contexts);
};
