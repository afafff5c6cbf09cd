#pragma once

#include <string>
#include <vector>

// One blueprint text and the name of the asset it came from.
struct TemplateText {
  std::string name;
  std::string text;
};

// Where the blueprint loader gets its texts.
class ITemplateLoader {
 public:
  virtual ~ITemplateLoader() = default;

  // Every text under "Blueprints/": one blueprint each.
  virtual std::vector<TemplateText> LoadSingleTemplateFile() = 0;
  // Every text under "EntityTemplate/GroupEntity": an object of blueprints by name.
  virtual std::vector<TemplateText> LoadGroupTemplateFiles() = 0;
  // The text "EntityTemplate/SaveFile/<name>"; fails with "no save file : <name>" when there is none.
  virtual TemplateText LoadSavedEntityFile(const std::string& name) = 0;
};
