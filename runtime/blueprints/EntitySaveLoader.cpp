/*
 * Turns blueprint texts into components on entities. Stored blueprints go through ParseText and
 * ReadBlueprint into one map, which is filled on the first lookup by name; blueprints given as
 * text or in saved-entity files take the same checks but are not stored. Both routes end in Apply,
 * which resolves the names again and adds one record per tag and component. ReadBlueprint makes
 * the faults show up before an entity is touched, while Apply guards what depends on the entity:
 * its context and the components it already has.
 */
#include "runtime/blueprints/EntitySaveLoader.h"

#include <span>

#include "data/ComponentJson.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "runtime/blueprints/TemplateLoader.h"

namespace {
// The index table a blueprint's Context selects.
struct Lookup {
  // The number returned by index is a position in types, so both must come from the same context.
  std::span<const ComponentType> types;
  int (*index)(std::string_view name);
};

// The match is exact, case included. The tables are static, so the returned pointer stays valid;
// null leaves the wording of the error to the caller.
const Lookup* LookupOf(std::string_view context) {
  static const Lookup game{GameComponentsLookup::componentTypes, &GameComponentsLookup::BlueprintIndex};
  static const Lookup totalGame{TotalGameComponentsLookup::componentTypes,
                                &TotalGameComponentsLookup::BlueprintIndex};
  if (context == "Game") return &game;
  if (context == "TotalGame") return &totalGame;
  return nullptr;
}

// Depth-bounded; a name given twice in one object (two group entries, two fields) is refused, since the
// parser would otherwise keep only one of them.
quarnel::Json ParseText(const TemplateText& text) {
  quarnel::JsonParseOptions options;
  options.rejectDuplicateKeys = true;
  return quarnel::ParseJson(text.text, "blueprint file " + text.name, options);
}

// Calls visit(name) for each flag name of a Tags text: split at ",", empty pieces skipped, nothing trimmed.
template <class V>
void ForEachTag(std::string_view tags, V&& visit) {
  // "A,,B" visits "A", skips the empty piece, then visits "B": with no comma left, substr takes
  // the whole rest and the text becomes empty, which ends the loop. A comma at the end adds no
  // piece.
  while (!tags.empty()) {
    const std::size_t comma = tags.find(',');
    const std::string_view piece = tags.substr(0, comma);
    tags = comma == std::string_view::npos ? std::string_view() : tags.substr(comma + 1);
    if (!piece.empty()) visit(piece);
  }
}

// A blueprint read from `json` and checked: every name must resolve in its context's index table and every
// record's fields must read (the content policy), so that a broken blueprint stops the start-up rather than
// failing when it is first used. Faults name the file and
// the entry (the group key; for a single file its Name, once it is known).
EntityTemplate ReadBlueprint(const quarnel::Json& json, const std::string& file, std::string entry = {}) {
  // It throws on each call, so the code after a check can rely on it. The entry is captured by
  // reference, so faults found after it takes the blueprint's Name show that name.
  const auto fail = [&](const std::string& why) {
    throw quarnel::Error("blueprint \"" + entry + "\" in " + file + ": " + why,
                         "Fix the blueprint file; start-up needs every blueprint.");
  };
  EntityTemplate blueprint;
  try {
    blueprint = EntityTemplate::FromJson(json);
  } catch (const quarnel::Error& e) {
    fail(e.message());
  }
  // A group entry keeps its key here, even when the Name inside it differs.
  if (entry.empty()) entry = blueprint.Name;
  const Lookup* lookup = LookupOf(blueprint.Context);
  if (!lookup) fail("Context \"" + blueprint.Context + "\" is neither \"Game\" nor \"TotalGame\"");
  const auto resolve = [&](std::string_view name) {
    int index = -1;
    try {
      index = lookup->index(name);
    } catch (const quarnel::Error& e) {
      fail(e.message());
    }
    return index;
  };
  // The returned indexes are dropped: this pass only proves that the tags resolve, and Apply looks
  // them up again.
  ForEachTag(blueprint.Tags, resolve);
  for (const auto& [name, fields] : blueprint.Components.items()) {
    const int index = resolve(name);
    if (!fields.is_object()) fail("the fields of " + name + " must be a JSON object");
    try {
      // Only a check against the record type; the values stay as JSON in the blueprint and are
      // read into a record each time it is applied.
      CheckRecordFields(lookup->types[static_cast<std::size_t>(index)].type, fields);
    } catch (const quarnel::Error& e) {
      fail(e.message());
    }
  }
  return blueprint;
}

// Adds a fresh record of the slot, filled from `fields` when given; a record that cannot be added goes
// back to its pool.
void AddRecord(quarnel::ecs::Entity& entity, const ComponentType& type, int index,
               const quarnel::Json* fields) {
  quarnel::ecs::IComponent* record = type.create(entity, index);
  try {
    // Filling comes before adding, so a field that fails to read leaves the entity without this
    // component instead of with a half-filled one.
    if (fields) type.read(*fields, *record);
    entity.AddComponent(index, record);
  } catch (...) {
    entity.GetComponentPool(index).push_back(record);
    throw;
  }
}
}  // namespace

EntitySaveLoader::EntitySaveLoader(quarnel::Resources& resources)
    : EntitySaveLoader(std::make_unique<TemplateLoader>(resources)) {}

// Nothing is read yet; loading waits for the first lookup by name or a direct call of
// ReLoadTemplets.
EntitySaveLoader::EntitySaveLoader(std::unique_ptr<ITemplateLoader> templateLoader)
    : _templateLoader(std::move(templateLoader)) {}

EntitySaveLoader::~EntitySaveLoader() = default;

// Clearing the map destroys the stored blueprints, so a pointer from GetTemplate must not be kept
// across this call. The ready flag is set again only at the very end; if loading throws, the next
// lookup starts over from an empty map.
void EntitySaveLoader::ReLoadTemplets() {
  _tempeletDic.clear();
  _dictionaryReady = false;
  for (const TemplateText& text : _templateLoader->LoadSingleTemplateFile()) {
    EntityTemplate blueprint = ReadBlueprint(ParseText(text), "blueprint file " + text.name);
    // Single files without a Name all share the empty key, so only the first of them is kept.
    if (_tempeletDic.contains(blueprint.Name)) {
      quarnel::Log::Error("Template with " + blueprint.ToString() + " is already exist");
      continue;
    }
    // The key needs its own copy, because the blueprint holding the name is moved into the map in
    // the same call.
    std::string name = blueprint.Name;
    _tempeletDic.emplace(std::move(name), std::move(blueprint));
  }
  for (const TemplateText& text : _templateLoader->LoadGroupTemplateFiles()) {
    const quarnel::Json group = ParseText(text);
    if (!group.is_object())
      throw quarnel::Error("blueprint group " + text.name + " must be a JSON object of blueprints by name");
    for (const auto& [key, value] : group.items()) {
      // One map holds both kinds, so a group key also collides with the Name of a single file, and
      // here that stops the loading.
      if (_tempeletDic.contains(key))
        throw quarnel::Error("already have key " + key, "Every blueprint name must be used once.");
      _tempeletDic.emplace(key, ReadBlueprint(value, "blueprint group " + text.name, key));
    }
  }
  _dictionaryReady = true;
}

void EntitySaveLoader::EnsureReady() {
  if (!_dictionaryReady) ReLoadTemplets();
}

// The reference points into the map and holds until the next reload.
const EntityTemplate& EntitySaveLoader::Require(const std::string& name) {
  EnsureReady();
  auto it = _tempeletDic.find(name);
  if (it == _tempeletDic.end())
    throw quarnel::Error("no blueprint named \"" + name + "\"",
                         "Blueprint names in configurations must exist.");
  return it->second;
}

void EntitySaveLoader::AddComponentsFromTemplateName(GameEntity* entity, const std::string& name) {
  Apply(Require(name), *entity, "Game");
}

void EntitySaveLoader::AddComponentsFromTemplateName(TotalGameEntity* entity, const std::string& name) {
  Apply(Require(name), *entity, "TotalGame");
}

// An unknown name gives null, but a blueprint found for another context makes MakeGameEntity
// throw.
GameEntity* EntitySaveLoader::MakeEntityFromtemplate(const std::string& name, Contexts& contexts) {
  const EntityTemplate* blueprint = GetTemplate(name);
  return blueprint ? MakeGameEntity(*blueprint, contexts) : nullptr;
}

// The first call may load everything, so it can throw on a broken file even though an unknown name
// only gives null.
const EntityTemplate* EntitySaveLoader::GetTemplate(const std::string& name) {
  EnsureReady();
  auto it = _tempeletDic.find(name);
  return it == _tempeletDic.end() ? nullptr : &it->second;
}

namespace {
// Callers run this before they make or touch an entity, so an unknown name or an unreadable field
// changes nothing.
EntityTemplate ReadChecked(const std::string& json) {
  return ReadBlueprint(ParseText({"(text)", json}), "a blueprint text");
}
}  // namespace

GameEntity* EntitySaveLoader::MakeEntityFromJson(const std::string& json, Contexts& contexts) {
  return MakeGameEntity(ReadChecked(json), contexts);
}

void EntitySaveLoader::AddComponentsFromJson(GameEntity* entity, const std::string& json) {
  Apply(ReadChecked(json), *entity, "Game");
}

std::vector<GameEntity*> EntitySaveLoader::LoadEntitiesFromSaveFile(Contexts& contexts,
                                                                    const std::string& name) {
  const TemplateText text = _templateLoader->LoadSavedEntityFile(name);
  const quarnel::Json file = ParseText(text);
  // The end iterator stands in for a file that is not an object, so that the test below reports
  // all three faults with one error.
  const auto infos = file.is_object() ? file.find("EntityInfos") : file.end();
  if (!file.is_object() || infos == file.end() || !infos->is_array())
    throw quarnel::Error("saved-entity file " + name + " must be an object with a list EntityInfos");
  // All entries are read before the first entity is made: if the third of five is malformed, the
  // first two leave no entities behind.
  std::vector<EntityTemplate> blueprints;
  for (const quarnel::Json& info : *infos)
    blueprints.push_back(ReadBlueprint(info, "saved-entity file " + name));
  std::vector<GameEntity*> out;
  for (const EntityTemplate& blueprint : blueprints) out.push_back(MakeGameEntity(blueprint, contexts));
  return out;
}

GameEntity* EntitySaveLoader::MakeGameEntity(const EntityTemplate& blueprint, Contexts& contexts) {
  // Tested before CreateEntity, so a refused blueprint leaves no empty entity in the context.
  if (blueprint.Context != "Game")
    throw quarnel::Error(
        " " + blueprint.Context +
        " is not support type. if you have atribute, add it EntitySaveLoaderMakeEntityByContext() ");
  GameEntity* entity = contexts.game->CreateEntity();
  Apply(blueprint, *entity, "Game");
  return entity;
}

void EntitySaveLoader::Apply(const EntityTemplate& blueprint, quarnel::ecs::Entity& entity,
                             std::string_view entityContext) {
  // Slot numbers of one context mean nothing in another, so the blueprint must be for the entity's own.
  const Lookup* lookup = blueprint.Context == entityContext ? LookupOf(blueprint.Context) : nullptr;
  if (!lookup)
    throw quarnel::Error(
        "blueprint \"" + blueprint.Name + "\" is for the context \"" + blueprint.Context +
            "\" and cannot be put on a " + std::string(entityContext) + " entity",
        "Context must be \"Game\" or \"TotalGame\", the context of the entity it is used on.");

  // Flags have no fields to read, hence the null. A name given twice in Tags, or in both Tags and
  // Components, passes ReadBlueprint but fails here when it is added the second time.
  ForEachTag(blueprint.Tags, [&](std::string_view tag) {
    const int index = lookup->index(tag);
    AddRecord(entity, lookup->types[static_cast<std::size_t>(index)], index, nullptr);
  });
  for (const auto& [name, fields] : blueprint.Components.items()) {
    const int index = lookup->index(name);
    AddRecord(entity, lookup->types[static_cast<std::size_t>(index)], index, &fields);
  }
}
