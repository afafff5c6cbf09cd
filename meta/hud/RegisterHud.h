#pragma once

class GameRegistry;

// The HUD's behaviours for the scene content, and its play-loop members.
void RegisterHud(GameRegistry& registry);
