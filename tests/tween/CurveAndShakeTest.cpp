/*
 * Tests curve evaluation, curves read from JSON, and tweens shaped by a curve or a shake. The
 * curve tests call Evaluate directly, while the tween tests move time by hand through the
 * fixture's Step.
 */
#include <cmath>
#include <limits>

#include "TweenFixture.h"
#include "platform/core/Random.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel::testing {
namespace {

TEST(Curve, HermiteKeysPassThroughTheirValuesAndFollowTheirSlopes) {
  const Curve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);  // flat tangents: smooth step, symmetric
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);        // held outside the keys
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(0.3f), 0.3f);
}

TEST(Curve, KeysAreSortedAndInfiniteTangentsMakeSteps) {
  const float inf = std::numeric_limits<float>::infinity();
  const Curve curve({{1, 5, inf, inf}, {0, 2, inf, inf}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.9f), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
  EXPECT_EQ(Curve().Evaluate(0.5f), 0);
}

TEST(Curve, ReadFromContentThroughTheTypeRegistry) {
  RegisterTweenTypes();
  const Json json = Json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                                             {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})");
  Curve curve;
  ReadContext context("GUI/DamageValue");
  ASSERT_TRUE(TypeRegistry::global().FromJson(json, curve, context));
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(curve.keys[0].outTangent, 2);
  // The Hermite form gives 2 * 0.140625 from the start slope plus 0.15625 from the end value,
  // 0.4375 in all.
  EXPECT_GT(curve.Evaluate(0.25f), 0.25f);  // the steep start
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

TEST(Curve, KeysOutOfOrderGiveAShapeNotAFault) {
  Curve curve;
  // Assigning the keys directly bypasses the constructor, so they stay unsorted. Only finite
  // results are asked for, no particular shape.
  curve.keys = {{1, 1, 0, 0}, {0.2f, 5, 0, 0}, {0.5f, 2, 0, 0}, {0, 0, 0, 0}};
  for (float t = -0.5f; t <= 1.5f; t += 0.05f) EXPECT_TRUE(std::isfinite(curve.Evaluate(t)));
}

using TweenEasing = TweenTest;

TEST_F(TweenEasing, AuthoredCurveShapesTheMove) {
  float y = 0;
  auto tween = tweens::Float(Get(y), Set(y), -20, 0.8f);
  // The curve's value scales the distance: halfway through, 1.5 * -20 = -30, and its last key of 1
  // lands on the target.
  tween->SetEase(Curve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}));  // overshoots, then settles
  Step(0.4f, 0.4f);
  EXPECT_FLOAT_EQ(y, -30);
  Step(0.4f, 0.4f);
  EXPECT_FLOAT_EQ(y, -20);
}

using ShakeTest = TweenTest;

TEST_F(ShakeTest, ShakesForItsDurationAndEndsAtTheStart) {
  Random::global().Seed(7);
  Vector3 p{5, 6, 7};
  bool moved = false;
  auto shake = tweens::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 0.5f, 20, 10, 90);
  EXPECT_FLOAT_EQ(shake->Duration(), 0.5f);
  // 49 frames reach 0.49 s, just short of the end, so the shake must still be active; the single
  // Step after the loop completes it.
  for (int i = 0; i < 49; ++i) {
    Step(0.01f, 0.01f);
    moved = moved || Vector3::Distance(p, {5, 6, 7}) > 1;
    EXPECT_LE(Vector3::Distance(p, {5, 6, 7}), 20.0f + 1e-3f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shake->IsActive());
  Step(0.01f, 0.01f);
  // Compared exactly, because the end must restore the start value and not merely come near it.
  EXPECT_EQ(p, (Vector3{5, 6, 7}));
  EXPECT_FALSE(shake->IsActive());
}

}  // namespace
}  // namespace quarnel::testing
