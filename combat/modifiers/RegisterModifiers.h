#pragma once

class GameRegistry;

// Registers the bullet modifiers: the four copy systems and the split of "Weapon", the homing and crit
// helper systems of "Modificators".
void RegisterModifiers(GameRegistry& registry);
