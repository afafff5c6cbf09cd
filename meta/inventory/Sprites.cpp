#include "meta/inventory/Sprites.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderWorld.h"

const quarnel::render::Texture2D* LoadSprite(quarnel::Engine& engine, std::string_view path) {
  if (path.empty()) return nullptr;
  // The render world caches every texture it loads for the engine's life.
  return quarnel::render::RenderWorld::Of(engine).loadTexture(path).get();
}
