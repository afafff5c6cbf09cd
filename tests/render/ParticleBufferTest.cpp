// A playing particle system fills up to its cap without growing its buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/render/ParticleSystem.h"
#include "tests/support/AllocationCount.h"

namespace quarnel::render {
namespace {

// One way of filling the buffer. The values are chosen so that the cap is reached within the
// counted steps.
struct Emission {
  const char* name;
  float rateOverTime;
  int burst;
  int maxParticles;
  bool replay;  // stopped, cleared and played again before the counted part
};

class ParticleBuffer : public ::testing::TestWithParam<Emission> {};

TEST_P(ParticleBuffer, FillsToItsCapWithoutAllocating) {
  const Emission& e = GetParam();
  ParticleSystem system;
  system.main.rateOverTime = e.rateOverTime;
  system.main.burst = e.burst;
  system.main.maxParticles = e.maxParticles;
  // Longer than the 2 s simulated below, so no particle dies and the final count is exactly the
  // cap.
  system.main.startLifetime = 5;
  system.main.duration = 0.5f;
  const Matrix4 at(1.0f);
  if (e.replay) {
    system.Play();
    system.simulate(0.02f, at);
    system.Stop();
    system.Clear();
  }
  system.Play();
  // Taken after Play, so room reserved there is not counted, just growth during the steps.
  const std::uint64_t before = testing::AllocationCount();
  // 100 steps of 0.02 s make 2 s. "Rate" would emit 800 against a cap of 300; "RateAndBursts" gets
  // 100 from its rate and needs a burst of 20 to reach 120.
  for (int i = 0; i < 100; ++i) system.simulate(0.02f, at);
  EXPECT_EQ(testing::AllocationCount() - before, 0u);
  EXPECT_EQ(system.particleCount(), e.maxParticles);
}

INSTANTIATE_TEST_SUITE_P(Emissions, ParticleBuffer,
                         ::testing::Values(Emission{"Rate", 400, 0, 300, false},
                                           Emission{"BurstOverCap", 0, 500, 64, false},
                                           Emission{"RateAndBursts", 50, 20, 120, false},
                                           Emission{"PlayedAgain", 400, 0, 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarnel::render
