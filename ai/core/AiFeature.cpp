/*
 * Keeps an ordered list of feature factories for each type key, made at the key's first
 * registration.
 */
#include "ai/core/AiFeature.h"

AiFeatureRegistry& AiFeatureRegistry::global() {
  static AiFeatureRegistry registry;
  return registry;
}

void AiFeatureRegistry::Register(std::string_view type, std::string feature, Factory make) {
  auto it = _types.find(type);
  if (it == _types.end()) it = _types.emplace(std::string(type), std::vector<Entry>{}).first;
  it->second.push_back({std::move(feature), std::move(make)});
}

const std::vector<AiFeatureRegistry::Entry>& AiFeatureRegistry::FeaturesOf(std::string_view type) const {
  // Static, so the reference returned for an unknown key stays valid after the call.
  static const std::vector<Entry> none;
  auto it = _types.find(type);
  return it == _types.end() ? none : it->second;
}
