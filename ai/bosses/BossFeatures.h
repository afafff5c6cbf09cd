#pragma once

#include "ai/core/AiFeature.h"

// The bosses' bundles, each adding its systems in its fixed order, then its action watchdog.

class ClockBossFeature final : public AiFeature {
 public:
  ClockBossFeature() : AiFeature("ClockBossFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class FatBossFeature final : public AiFeature {
 public:
  FatBossFeature() : AiFeature("FatBossFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

class IllusionistFeature final : public AiFeature {
 public:
  IllusionistFeature() : AiFeature("IllusionistFeature") {}
  void AddAiFeatures(Contexts& contexts, Services& services) override;
};

// The boss type keys with their features.
void RegisterAiBossFeatures(AiFeatureRegistry& registry);
