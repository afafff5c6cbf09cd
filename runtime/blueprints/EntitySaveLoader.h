#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/blueprints/EntityTemplate.h"
#include "runtime/blueprints/ITemplateLoader.h"

class Contexts;
class GameEntity;
class TotalGameEntity;
namespace quarnel {
class Resources;
namespace ecs {
class Entity;
}
}  // namespace quarnel

// The blueprint loader: reads every blueprint once, keeps them by name, and puts a blueprint's components
// on an entity (flags from Tags first, then the data components in text order).
class EntitySaveLoader {
 public:
  // Over the current engine's resources.
  // Reads the blueprints from `resources`.
  explicit EntitySaveLoader(quarnel::Resources& resources);
  explicit EntitySaveLoader(std::unique_ptr<ITemplateLoader> templateLoader);
  ~EntitySaveLoader();

  // Reads the single files, then the group files. A text that is not a blueprint (not JSON, nested deeper
  // than the parser's bound, a name given twice in one object, a Context other than "Game" or "TotalGame",
  // a component or flag its context does not know), or a group key that is already taken ("already have
  // key <key>"), stops the loading with an error naming the file and the entry and leaves the loader not
  // ready. A single file repeating a Name is logged and the first one kept.
  void ReLoadTemplets();

  // Fails when no blueprint has the name, when a component name is unknown, or when the entity already has
  // a component; components added before the failure stay.
  void AddComponentsFromTemplateName(GameEntity* entity, const std::string& name);
  void AddComponentsFromTemplateName(TotalGameEntity* entity, const std::string& name);
  // A new Game entity carrying the blueprint; null when no blueprint has the name. Only "Game" blueprints
  // make entities.
  GameEntity* MakeEntityFromtemplate(const std::string& name, Contexts& contexts);
  // Null when no blueprint has the name.
  const EntityTemplate* GetTemplate(const std::string& name);

  // Blueprints given as text, and saved-entity files ({"EntityInfos": [blueprint, ...]}).
  GameEntity* MakeEntityFromJson(const std::string& json, Contexts& contexts);
  void AddComponentsFromJson(GameEntity* entity, const std::string& json);
  std::vector<GameEntity*> LoadEntitiesFromSaveFile(Contexts& contexts, const std::string& name);

  bool dictionaryReady() const { return _dictionaryReady; }

 private:
  void EnsureReady();
  const EntityTemplate& Require(const std::string& name);
  static GameEntity* MakeGameEntity(const EntityTemplate& blueprint, Contexts& contexts);
  static void Apply(const EntityTemplate& blueprint, quarnel::ecs::Entity& entity,
                    std::string_view entityContext);

  std::unordered_map<std::string, EntityTemplate> _tempeletDic;
  bool _dictionaryReady = false;
  std::unique_ptr<ITemplateLoader> _templateLoader;
};
