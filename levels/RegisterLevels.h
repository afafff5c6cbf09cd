#pragma once

class GameRegistry;

// Registers the levels' types (location configuration, level-piece behaviours) and replaces the play
// start-up's location pick, location look, matcap and level builder in the registry.
void RegisterLevels(GameRegistry& registry);
