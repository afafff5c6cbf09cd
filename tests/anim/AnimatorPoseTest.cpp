/*
 * Tests how animation clips pose the parts of an object, in three layers. Sampling tests call the
 * curve function directly, error tests feed faulty curves to the description reader, and the
 * fixture tests run a small rig through the engine and compare its part transforms with values
 * worked out from the keys. The rig tests depend on the frame of 0.1 s, since the number of steps
 * decides the clip time. They also pin down when the animator leaves parts alone, so that game
 * code can move them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

using Json = nlohmann::ordered_json;

// Compares each axis separately, so a failure shows which one is off, with the caller's label
// beside it.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Rotations are compared by the angle between them, because a quaternion and its negation describe
// the same rotation although their components differ.
float AngleBetween(Quaternion a, Quaternion b) {
  return Quaternion::Angle(a, b);
}

// One sample: the curve is shared by the whole table, and only the time and the kind of
// interpolation change.
struct SampleCase {
  const char* what;
  bool smooth;
  float time;
  Vector3 expected;
};

class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampling, HoldsOutsideTheKeysAndInterpolatesBetween) {
  const SampleCase& c = GetParam();
  PoseCurve curve;
  curve.smooth = c.smooth;
  // The first key is not at 0, so there is time before it in which to test holding. The two
  // segments last 1 s and 0.5 s, so a sampler that ignored segment length would fail.
  curve.keys = {{0.5f, {0, 0, 0}}, {1.5f, {10, 0, -4}}, {2.0f, {10, 20, -4}}};
  ExpectNear(SamplePoseCurve(curve, c.time), c.expected, c.what);
}

// At 0.75 s the first segment is a quarter done, so the linear result is 2.5 and -1. Smoothing
// maps a fraction t to 3t² - 2t³: a quarter becomes 0.15625, which gives 1.5625 and -0.625. At one
// half both kinds agree, hence the separate smooth case at a quarter.
INSTANTIATE_TEST_SUITE_P(Table, CurveSampling,
                         ::testing::Values(SampleCase{"before the first key", false, 0.0f, {0, 0, 0}},
                                           SampleCase{"on the first key", false, 0.5f, {0, 0, 0}},
                                           SampleCase{"a quarter in", false, 0.75f, {2.5f, 0, -1}},
                                           SampleCase{"on a middle key", false, 1.5f, {10, 0, -4}},
                                           SampleCase{"second segment", false, 1.75f, {10, 10, -4}},
                                           SampleCase{"after the last key", false, 3.0f, {10, 20, -4}},
                                           SampleCase{
                                               "smooth a quarter in", true, 0.75f, {1.5625f, 0, -0.625f}},
                                           SampleCase{"smooth halfway", true, 1.0f, {5, 0, -2}},
                                           SampleCase{"smooth on a key", true, 1.5f, {10, 0, -4}}));

// The curve text replaces the whole "curves" member of an otherwise valid clip.
struct BadCurve {
  const char* what;
  const char* curve;
  const char* message;
};

class CurveErrors : public ::testing::TestWithParam<BadCurve> {};

TEST_P(CurveErrors, NameTheSourceTheClipAndTheFault) {
  const BadCurve& c = GetParam();
  // This description is complete without curves, so an error can only come from the curves added
  // below. The clip lasts 1 s, which puts the key at 1.5 s outside it.
  Json json = Json::parse(
      R"({"clips": [{"name": "Swing", "length": 1}], "states": [{"name": "S", "clip": "Swing"}]})");
  json["clips"][0]["curves"] = Json::parse(c.curve);
  try {
    AnimatorDescription::FromJson(json, "Animators/Broken");
    FAIL() << "accepted: " << c.what;
  } catch (const Error& e) {
    EXPECT_NE(e.message().find("Animators/Broken"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find("\"Swing\""), std::string::npos) << e.message();
    EXPECT_NE(e.message().find(c.message), std::string::npos) << c.what << ": " << e.message();
  }
}

// A macro and not a constant, because the rows join it to neighbouring string literals at compile
// time.
#define KEY0 R"({"time": 0, "value": {"x": 0, "y": 0, "z": 0}})"
// A missing path is reported as an empty one, so "no path" expects the same message as a badly
// formed path. In "falling keys" a key at 0.5 s is followed by one at 0. The last row repeats both
// path and property; a path with two different properties is allowed, as the swing clip further
// down shows.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveErrors,
    ::testing::Values(
        BadCurve{"not an array", R"({"path": "A"})", "must be an array"},
        BadCurve{"no path", R"([{"property": "position", "keys": [)" KEY0 R"(]}])", "bad path \"\""},
        BadCurve{"leading slash", R"([{"path": "/A", "property": "position", "keys": [)" KEY0 R"(]}])",
                 "bad path \"/A\""},
        BadCurve{"empty step", R"([{"path": "A//B", "property": "position", "keys": [)" KEY0 R"(]}])",
                 "bad path \"A//B\""},
        BadCurve{"unknown property", R"([{"path": "A", "property": "colour", "keys": [)" KEY0 R"(]}])",
                 "unknown property \"colour\""},
        BadCurve{"unknown member",
                 R"([{"path": "A", "property": "scale", "ease": 1, "keys": [)" KEY0 R"(]}])",
                 "unknown member \"ease\""},
        BadCurve{"no keys", R"([{"path": "A", "property": "scale", "keys": []}])", "has no keys"},
        BadCurve{
            "key past the clip",
            R"([{"path": "A", "property": "scale", "keys": [{"time": 1.5, "value": {"x": 1, "y": 1, "z": 1}}]}])",
            "outside the clip"},
        BadCurve{
            "falling keys",
            R"([{"path": "A", "property": "scale", "keys": [{"time": 0.5, "value": {"x": 1, "y": 1, "z": 1}},)" KEY0
            R"(]}])",
            "key times must rise"},
        BadCurve{"key without time",
                 R"([{"path": "A", "property": "scale", "keys": [{"value": {"x": 1, "y": 1, "z": 1}}]}])",
                 "no \"time\""},
        BadCurve{"value missing z",
                 R"([{"path": "A", "property": "scale", "keys": [{"time": 0, "value": {"x": 1, "y": 1}}]}])",
                 "needs x, y and z as numbers"},
        BadCurve{
            "unknown key member",
            R"([{"path": "A", "property": "scale", "keys": [{"time": 0, "value": {"x": 1, "y": 1, "z": 1}, "in": 0}]}])",
            "unknown member \"in\""},
        BadCurve{
            "text value",
            R"([{"path": "A", "property": "scale", "keys": [{"time": 0, "value": {"x": "1", "y": 1, "z": 1}}]}])",
            "needs x, y and z as numbers"},
        BadCurve{"same property twice",
                 R"([{"path": "A", "property": "scale", "keys": [)" KEY0
                 R"(]}, {"path": "A", "property": "scale", "keys": [)" KEY0 R"(]}])",
                 "same property twice"}));
#undef KEY0

// A rig with a body and an arm under it. States: Still (no curves, default), Bob (loops the body up and
// down), Swing (turns the arm 90 degrees about y over one second, holds the body at rest by not naming it).
constexpr const char* kPoseAnimator = R"({
  "parameters": [{"name": "Bob", "type": 3}, {"name": "Swing", "type": 3}, {"name": "Still", "type": 3}],
  "clips": [
    {"name": "still"},
    {"name": "bob", "length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "position", "keys": [
        {"time": 0, "value": {"x": 0, "y": 1, "z": 0}}, {"time": 0.5, "value": {"x": 0, "y": 2, "z": 0}},
        {"time": 1, "value": {"x": 0, "y": 1, "z": 0}}]}]},
    {"name": "swing", "length": 1, "curves": [
      {"path": "Body/Arm", "property": "rotation", "keys": [
        {"time": 0, "value": {"x": 0, "y": 0, "z": 0}}, {"time": 1, "value": {"x": 0, "y": 90, "z": 0}}]},
      {"path": "Body/Arm", "property": "scale", "keys": [
        {"time": 0, "value": {"x": 1, "y": 1, "z": 1}}, {"time": 1, "value": {"x": 2, "y": 2, "z": 2}}]}]}
  ],
  "states": [{"name": "Still", "clip": "still"}, {"name": "Bob", "clip": "bob"}, {"name": "Swing", "clip": "swing"}],
  "defaultState": "Still",
  "transitions": [
    {"from": "Still", "to": "Bob", "conditions": [{"parameter": "Bob"}]},
    {"from": "Bob", "to": "Swing", "conditions": [{"parameter": "Swing"}], "duration": 0.2},
    {"from": "Any", "to": "Still", "conditions": [{"parameter": "Still"}]}
  ]})";

// Builds the rig for each test and keeps pointers to its animator and two parts.
class AnimatorPoseTest : public ::testing::Test {
 protected:
  EngineHarness h;
  void SetUp() override {
    RegisterAnimTypes();
    h.SetFrameDelta(0.1);
  }
  // The rig with the given animator; its body rests at (0, 0.5, 0).
  SceneObject& Rig(const std::string& description) {
    // Both files are written before instantiating, since the template names the controller and is
    // itself looked up by name.
    h.WriteContent("Animators/Rig.json", description);
    h.WriteContent("Test/Rig.json", R"({"kind": "template", "root": {"name": "Rig",
      "components": [{"type": "Animator", "fields": {"controller": "Animators/Rig"}}],
      "children": [{"name": "Body", "transform": {"position": {"x": 0, "y": 0.5, "z": 0}},
                    "children": [{"name": "Arm"}]}]}})");
    SceneObject* rig = Objects::Instantiate("Test/Rig");
    EXPECT_NE(rig, nullptr);
    animator = rig->GetComponent<Animator>();
    EXPECT_NE(animator, nullptr);
    body = rig->transform().Find("Body");
    arm = rig->transform().Find("Body/Arm");
    EXPECT_NE(body, nullptr);
    EXPECT_NE(arm, nullptr);
    return *rig;
  }
  // These point into the rig's objects and do not own them. They are null until Rig has run, so
  // each test calls it first.
  Animator* animator = nullptr;
  Transform* body = nullptr;
  Transform* arm = nullptr;
};

TEST_F(AnimatorPoseTest, ClipsWithoutCurvesLeaveCodeMovedPartsAlone) {
  Rig(kPoseAnimator);
  h.Step(2);
  // Moves the body after the animator has already run, as game code would between frames.
  body->SetLocalPosition({3, 4, 5});
  const std::uint64_t version = body->version();
  h.Step(3);
  ExpectNear(body->localPosition(), {3, 4, 5}, "still keeps the code's position");
  // The position alone could not tell a skipped write from one that stored the same value, so the
  // version is compared as well.
  EXPECT_EQ(body->version(), version) << "no write at all while only curveless clips play";
}

TEST_F(AnimatorPoseTest, ALoopedClipWrapsItsCurve) {
  Rig(kPoseAnimator);
  animator->SetTrigger("Bob");
  h.Step();  // the transition fires and the clip plays 0.1 s
  ExpectNear(body->localPosition(), {0, 1.2f, 0}, "0.1 s in");
  // The body rises from 1 to 2 in half a second, or 0.2 per frame. Twelve frames in all give 1.2
  // s, which wraps to 0.2 s and a height of 1.4.
  h.Step(11);  // 1.2 s of clip time: 0.2 s into the second loop
  ExpectNear(body->localPosition(), {0, 1.4f, 0}, "wrapped to 0.2 s");
  h.Step(3);  // 1.5 s: the top of the bob
  ExpectNear(body->localPosition(), {0, 2, 0}, "1.5 s");
}

TEST_F(AnimatorPoseTest, ACrossFadeBlendsFromThePreviousPoseAndEndsOnTheNewOne) {
  Rig(kPoseAnimator);
  animator->SetTrigger("Bob");
  h.Step(3);  // bob at 0.3 s: body at 1.6
  animator->SetTrigger("Swing");
  // The outgoing clip keeps playing during the fade, so bob moves on from 0.3 s to 0.4 s. One
  // frame of the 0.2 s fade gives a weight of one half: (1.8 + 0.5) / 2 = 1.15 for the body.
  h.Step();  // fade weight 0.5: bob at 0.4 s (1.8) half way to the body's rest 0.5; arm half of 9 degrees
  ASSERT_TRUE(animator->machine()->inTransition());
  ExpectNear(body->localPosition(), {0, 1.15f, 0}, "body blended toward rest");
  EXPECT_NEAR(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 4.5f, 0)), 0, 0.05f);
  // Swing alone would have scaled the arm to 1.1 after 0.1 s; half way from the rest scale of 1
  // that is 1.05.
  ExpectNear(arm->localScale(), {1.05f, 1.05f, 1.05f}, "arm scale blended from rest");
  h.Step();  // fade over: swing alone at 0.2 s
  ASSERT_FALSE(animator->machine()->inTransition());
  ExpectNear(body->localPosition(), {0, 0.5f, 0}, "body at rest under a clip that does not name it");
  // At 0.2 s of a 1 s turn through 90 degrees, the arm stands at 18.
  EXPECT_NEAR(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 18, 0)), 0, 0.05f);
  h.Step(10);  // past the end of the clip: it holds its last key
  EXPECT_NEAR(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(AnimatorPoseTest, LeavingPosedClipsForCurvelessOnesRestoresTheRestOnceThenLetsCodeMove) {
  Rig(kPoseAnimator);
  animator->SetTrigger("Bob");
  h.Step(2);
  animator->SetTrigger("Swing");
  // Six frames complete the fade and carry the arm well into its turn and growth, so there is a
  // pose to undo when Still begins.
  h.Step(6);
  animator->SetTrigger("Still");
  // The transition to Still has no duration, so a single step must bring back the rest pose in
  // full.
  h.Step();
  ExpectNear(body->localPosition(), {0, 0.5f, 0}, "body at rest");
  ExpectNear(arm->localScale(), {1, 1, 1}, "arm scale at rest");
  EXPECT_NEAR(AngleBetween(arm->localRotation(), Quaternion::identity()), 0, 0.05f);
  // Still names no parts, so once the rest pose is restored this scale must last. Writing the rest
  // pose on every frame would undo it.
  arm->SetLocalScale({7, 7, 7});
  h.Step(2);
  ExpectNear(arm->localScale(), {7, 7, 7}, "code's scale kept");
}

TEST_F(AnimatorPoseTest, AMissingPartIsReportedOnceUnlessOptionalAndTheOthersStillMove) {
  Json json = Json::parse(kPoseAnimator);
  // Index 1 is the bob clip. The rig has no Tail and no Hat, and only the Hat curve is marked
  // optional.
  json["clips"][1]["curves"].push_back(Json::parse(
      R"({"path": "Body/Tail", "property": "rotation", "keys": [{"time": 0, "value": {"x": 0, "y": 0, "z": 9}}]})"));
  json["clips"][1]["curves"].push_back(Json::parse(
      R"({"path": "Hat", "property": "scale", "optional": true, "keys": [{"time": 0, "value": {"x": 2, "y": 2, "z": 2}}]})"));
  SceneObject& rig = Rig(json.dump());
  animator->SetTrigger("Bob");
  h.Step(3);
  // Turning the rig off and on starts the animator over, giving it a second chance to report the
  // missing part. The trigger must then be set again, since the state is back at Still.
  rig.SetActive(false);
  rig.SetActive(true);
  animator->SetTrigger("Bob");
  h.Step(3);
  int reports = 0;
  for (const LoggedMessage& m : h.LogOf(LogType::Error))
    if (m.message.find("\"Body/Tail\"") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(h.Logged(LogType::Error, "Animators/Rig"));
  EXPECT_FALSE(h.Logged(LogType::Error, "\"Hat\""));
  // Three frames after the restart bob is at 0.3 s, which gives 1 + 3 × 0.2 = 1.6, so the
  // unresolved curves did not stop the one that has a target.
  ExpectNear(body->localPosition(), {0, 1.6f, 0}, "the body still bobs");
}

}  // namespace
}  // namespace quarnel::testing
