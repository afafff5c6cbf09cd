/*
 * Sets up a headless engine on the content directory of the source tree and binds templates from
 * it to Game entities. The constructor registers the types, restarts the engine, empties the
 * shared contexts and then fills the services, after which Bind may be called.
 */
#include "tests/ai/ShippedContentFixture.h"

#include "ai/RegisterAi.h"
#include "ai/config/SCREnemiesConfig.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IdService.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/SourceDir.h"

namespace {
quarnel::testing::HarnessOptions Options() {
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  return options;
}
}  // namespace

ShippedContent::ShippedContent() : h(Options()) {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  RegisterAiTypes();
  h.RestartEngine();
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
  contexts().Reset();
  // The engine and the id service are in place before the view service is handed the services.
  services.engine = &h.engine();
  services.id = std::make_unique<IdService>(contexts());
  services.view = std::make_unique<EngineViewService>(contexts(), services);
  services.content = ContentCatalogue::Of(h.engine());
}

ShippedContent::~ShippedContent() {
  // The contexts outlive the fixture. This body runs before the members are destroyed, so the
  // entities go while the engine and services still exist.
  contexts().Reset();
}

GameEntity* ShippedContent::Bind(const std::string& path) {
  quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
  EXPECT_NE(object, nullptr) << path;
  // The expectation above records a failure but does not stop, so null must be returned here
  // before the object is dereferenced.
  if (!object) return nullptr;
  GameEntity* entity = contexts().game->CreateEntity();
  services.view->RegisterView(entity, *object);
  return entity;
}
