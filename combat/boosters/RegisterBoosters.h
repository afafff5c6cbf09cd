#pragma once

class GameRegistry;

// Registers the play scene's "Booster" feature and the pickup's behaviour type. Building the feature reads
// and checks the booster catalogue against the blueprints, so a broken catalogue stops the scene's start.
void RegisterBoosters(GameRegistry& registry);
