#pragma once

class GameRegistry;

// Registers the skill systems of "Player" and "Character" and the buff systems of "Modificators".
void RegisterSkills(GameRegistry& registry);
