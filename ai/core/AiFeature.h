#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/SystemTree.h"

class Contexts;
struct Services;

// A per-type bundle of AI systems, added to the "AI" container once per play scene by SetAiTypesSystem.
class AiFeature : public SystemTree {
 public:
  explicit AiFeature(std::string name) : SystemTree(std::move(name)) {}
  // Each subclass adds its systems to itself, in its own order.
  virtual void AddAiFeatures(Contexts& /*contexts*/, Services& /*services*/) {}
};

// Which features each type key adds, in order. The types register their factories here, so the shared
// machine never includes them. A feature is known by its name: one feature per name per play scene.
class AiFeatureRegistry {
 public:
  using Factory = std::function<std::shared_ptr<AiFeature>()>;
  struct Entry {
    std::string feature;
    Factory make;
  };

  // The registry RegisterAi fills.
  static AiFeatureRegistry& global();

  void Register(std::string_view type, std::string feature, Factory make);
  // The features of a type key, in order; empty for an unknown key.
  const std::vector<Entry>& FeaturesOf(std::string_view type) const;
  void Clear() { _types.clear(); }

 private:
  std::map<std::string, std::vector<Entry>, std::less<>> _types;
};
