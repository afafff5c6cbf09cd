#pragma once

#include "platform/engine/Behaviour.h"

// A developer test behaviour: an object placed by hand in a test scene takes part in combat as an enemy.
// When it starts it makes a Game entity with health, its object's weapon, AI and contact damage, and
// links the object to it.
class TestEnemy final : public quarnel::Behaviour {
 public:
  float damage = 10;
  float health = 100;
  bool isMelee = false;
  float moveSpeed = 6;  // authored, never read
  float rangeShoot = 6;

  // Registers the behaviour and its fields with the type registry.
  static void Register();

 protected:
  void Start() override;
};
