#pragma once

// Every type and area of the game, as the application starts it: the platform's and the runtime's scene
// types, then the levels, combat, AI, menus and services in the global registry. Once per process.
void RegisterGame();
