/*
 * Decides which content catalogue is read and gives each engine one of its own. current() prefers
 * the catalogue of the innermost Scope and otherwise takes the current engine's, which Of makes on
 * first use. Scopes must end in the reverse order of their creation, since each puts back the
 * pointer it found.
 */
#include "runtime/core/ContentCatalogue.h"

#include "platform/core/Error.h"
#include "platform/engine/Engine.h"

namespace {
// Does not own the catalogue; the Scope's shared_ptr keeps it alive meanwhile.
ContentCatalogue* scoped = nullptr;

// The engine's slot for its catalogue.
struct EngineContent {
  std::shared_ptr<ContentCatalogue> catalogue;
};
}  // namespace

ContentCatalogue::ContentCatalogue(quarnel::Resources* resources) : resources_(resources) {}
ContentCatalogue::~ContentCatalogue() = default;

quarnel::Resources& ContentCatalogue::resources() const {
  if (!resources_)
    throw quarnel::Error("this content catalogue reads no resources",
                         "Put the content it needs into it, or make it over the engine's resources.");
  return *resources_;
}

void ContentCatalogue::Missing(std::string_view path) {
  throw quarnel::Error(std::string(path) + " is not in this content catalogue",
                       "Put it into the catalogue before the code that reads it runs.");
}

std::shared_ptr<ContentCatalogue> ContentCatalogue::Of(quarnel::Engine& engine) {
  auto& slot = engine.extension<EngineContent>().catalogue;
  if (!slot) slot = std::make_shared<ContentCatalogue>(&engine.resources());
  return slot;
}

ContentCatalogue& ContentCatalogue::current() {
  if (scoped) return *scoped;
  // The reference outlives the temporary shared_ptr because the engine's slot is a second owner.
  return *Of(quarnel::Engine::current());
}

ContentCatalogue::Scope::Scope(std::shared_ptr<ContentCatalogue> catalogue)
    : catalogue_(std::move(catalogue)), previous_(scoped) {
  // A Scope made with a null catalogue leaves this null, so current() falls back to the engine's.
  scoped = catalogue_.get();
}

ContentCatalogue::Scope::~Scope() {
  scoped = previous_;
}
