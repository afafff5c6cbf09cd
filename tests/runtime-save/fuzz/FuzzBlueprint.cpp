// Blueprint texts from content: parsed as a single file and as a group file, and every blueprint that
// loads is put on a fresh entity of its context.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/core/Error.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "tests/runtime-save/fuzz/ParsedInputs.h"

namespace {
// Hands the one input text to the loader through either the single-file or the group-file call,
// and returns an empty list from the other. One pass therefore parses the text in one form only,
// and a refusal belongs to that form.
class TextLoader : public ITemplateLoader {
 public:
  TextLoader(std::string text, bool group) : text_(std::move(text)), group_(group) {}
  std::vector<TemplateText> LoadSingleTemplateFile() override {
    return group_ ? std::vector<TemplateText>{} : std::vector<TemplateText>{{"fuzz", text_}};
  }
  std::vector<TemplateText> LoadGroupTemplateFiles() override {
    return group_ ? std::vector<TemplateText>{{"fuzz", text_}} : std::vector<TemplateText>{};
  }
  TemplateText LoadSavedEntityFile(const std::string& name) override {
    throw quarnel::Error("no save file : " + name);
  }

 private:
  std::string text_;
  bool group_;
};

// Puts the named blueprint on a new entity and destroys the entity again. A name the loader does
// not know is skipped, and a quarnel::Error counts as a refusal; any other exception escapes and
// ends the run.
void Apply(EntitySaveLoader& loader, Contexts& contexts, const std::string& name) {
  const EntityTemplate* blueprint = loader.GetTemplate(name);
  if (!blueprint) return;
  try {
    if (blueprint->Context == "TotalGame") {
      TotalGameEntity* entity = contexts.totalGame->CreateEntity();
      // The inner try keeps a refused component from skipping Destroy. The contexts outlive this
      // input, so an entity left behind would still be there for the next ones.
      try {
        loader.AddComponentsFromTemplateName(entity, name);
      } catch (const quarnel::Error&) {
      }
      entity->Destroy();
    } else if (GameEntity* entity = loader.MakeEntityFromtemplate(name, contexts)) {
      entity->Destroy();
    }
  } catch (const quarnel::Error&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Contexts contexts;
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool parsed = false;
  for (bool group : {false, true}) {
    EntitySaveLoader loader(std::make_unique<TextLoader>(text, group));
    try {
      loader.ReLoadTemplets();
    } catch (const quarnel::Error&) {
      // The same text may still be accepted in the other form, so a refusal ends this pass only.
      continue;
    }
    parsed = true;
    // Parsed again here because Apply needs names: a single file carries its name in the text, a
    // group file uses its keys.
    const quarnel::Json json = quarnel::ParseJson(text, "fuzz");
    if (!group) {
      Apply(loader, contexts, EntityTemplate::FromJson(json).Name);
    } else {
      for (const auto& [key, value] : json.items()) Apply(loader, contexts, key);
    }
  }
  // Counted once per input, even when both forms accept the text.
  if (parsed) ++fuzz::parsedInputs();
  return 0;
}
