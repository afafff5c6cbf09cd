/*
 * Checks how Time derives scaled and real deltas from the lengths passed to BeginFrame. Its state
 * is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"

namespace quarnel {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaledDeltaIsCappedAndScaledRealDeltaIsNot) {
  Time::BeginFrame(1.0, 1.0);
  // A scaled frame is cut to a third of a second, so a long stall cannot cause a huge step.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1, 1.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  Time::SetTimeScale(0);
  Time::BeginFrame(0.1, 1.2);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 3);
  // The total adds up the capped and scaled deltas: 1/3, 0.05 and 0.
  EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.05, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.2, 1e-9);
  // Negative scales are clamped to zero.
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, InsideAFixedStepDeltaIsTheFixedStep) {
  Time::BeginFrame(0.05, 0.05);
  Time::BeginFixedStep();
  EXPECT_TRUE(Time::inFixedStep());
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  Time::EndFixedStep();
  EXPECT_FALSE(Time::inFixedStep());
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

}  // namespace
}  // namespace quarnel
