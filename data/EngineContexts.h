#pragma once

// Which game state a running engine uses. Components reach the game state through their own object's
// engine, never through the shared root, so that each engine acts on its own contexts.

class Contexts;

namespace quarnel {
class Engine;
}  // namespace quarnel

// The contexts of a running engine: the ones attached to it, else the shared root from the first read on.
Contexts& ContextsOf(quarnel::Engine& engine);
// Makes `contexts` the engine's own; they must outlive the engine's scenes.
void AttachContexts(quarnel::Engine& engine, Contexts& contexts);
