#pragma once

#include "data/ContextsRoot.h"
#include "runtime/core/SystemTree.h"

struct Services;

// "Service": time, life time, tweens, trigger clean-up, time scale.
class ServiceFeature final : public SystemTree {
 public:
  explicit ServiceFeature(Contexts& contexts);
};

// "AfterUpdate": pool pre-warm, view loading, staged destruction.
class AfterUpdateFeature final : public SystemTree {
 public:
  AfterUpdateFeature(Contexts& contexts, Services& services);
};

// "Transform": attachment, position sync, following.
class TransformFeature final : public SystemTree {
 public:
  explicit TransformFeature(Contexts& contexts);
};
