#include "ai/core/AiFeature.h"

AiFeatureRegistry& AiFeatureRegistry::global() {
  static AiFeatureRegistry registry;
  return registry;
}

void AiFeatureRegistry::Register(std::string_view type, std::string feature, Factory make) {
  auto it = types_.find(type);
  if (it == types_.end()) it = types_.emplace(std::string(type), std::vector<Entry>{}).first;
  it->second.push_back({std::move(feature), std::move(make)});
}

const std::vector<AiFeatureRegistry::Entry>& AiFeatureRegistry::FeaturesOf(std::string_view type) const {
  static const std::vector<Entry> none;
  auto it = types_.find(type);
  return it == types_.end() ? none : it->second;
}
