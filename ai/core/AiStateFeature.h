#pragma once

#include <memory>

#include "runtime/core/SystemTree.h"

class AiFeatureRegistry;
class Contexts;
struct Services;

// "AiFeature": the shared systems of the enemies' state machine in their fixed order, behind the "AI"
// container that the type dispatch fills.
class AiStateFeature final : public SystemTree {
 public:
  // The container runs elsewhere (the play root's "AI", just before this feature), unless ownContainer:
  // then it is this feature's first member, which keeps the same order.
  AiStateFeature(Contexts& contexts, Services& services, std::shared_ptr<SystemTree> aiFeature,
                 const AiFeatureRegistry& registry, bool ownContainer = false);

  SystemTree& aiFeature() { return *_aiFeature; }

 private:
  std::shared_ptr<SystemTree> _aiFeature;
};
