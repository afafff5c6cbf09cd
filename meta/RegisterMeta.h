#pragma once

class GameRegistry;

// Everything the menus put into the game: the Global and Global Clean members they build, their
// behaviour types, the loading curtain and the catalogue readers. Called once before start-up.
void RegisterMeta(GameRegistry& registry);
