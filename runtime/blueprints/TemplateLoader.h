#pragma once

#include "runtime/blueprints/ITemplateLoader.h"

namespace quarnel {
class Resources;
}

// Blueprint texts from the engine's resources.
class TemplateLoader : public ITemplateLoader {
 public:
  explicit TemplateLoader(quarnel::Resources& resources) : resources_(resources) {}

  std::vector<TemplateText> LoadSingleTemplateFile() override;
  std::vector<TemplateText> LoadGroupTemplateFiles() override;
  // Names are limited to letters, digits, '_' and '-', so that a name never leaves the folder.
  TemplateText LoadSavedEntityFile(const std::string& name) override;

 private:
  quarnel::Resources& resources_;
};
