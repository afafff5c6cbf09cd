#pragma once

#include "ai/core/AiFeature.h"

// The per-type bundles, each adding its systems in its fixed order.

class AiCommonFeature final : public AiFeature {
 public:
  AiCommonFeature() : AiFeature("AiCommonFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class AISniperFeature final : public AiFeature {
 public:
  AISniperFeature() : AiFeature("AISniperFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class AiMeleeFeature final : public AiFeature {
 public:
  AiMeleeFeature() : AiFeature("AiMeleeFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class AiMeleeTeleportFeature final : public AiFeature {
 public:
  AiMeleeTeleportFeature() : AiFeature("AiMeleeTeleportFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class AiSuicideFeature final : public AiFeature {
 public:
  AiSuicideFeature() : AiFeature("AiSuicideFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

// The type keys of the five regular enemies with their features, in order.
void RegisterAiTypeFeatures(AiFeatureRegistry& registry);
