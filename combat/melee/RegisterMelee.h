#pragma once

class GameRegistry;

// Registers the "Melee" feature and the cone splash of "Modificators".
void RegisterMelee(GameRegistry& registry);
