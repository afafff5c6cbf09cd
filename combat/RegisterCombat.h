#pragma once

class GameRegistry;

// Registers combat's tree members: the "Inputs", "Controlls Stick", "Player", "Character", "Weapon" and "Modificators" features and the
// four combat members of "Fixed Update", and LockEnemySystem for the
// arena feature; and the stick behaviours with the engine's type registry. The registry must outlive the trees built from it.
void RegisterCombat(GameRegistry& registry);
