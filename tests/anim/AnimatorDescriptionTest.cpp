/*
 * Tests how JSON text becomes an AnimatorDescription. One test reads the shared character
 * controller and checks that names were resolved to indices and that omitted members got their
 * defaults. The others feed faulty documents from a table to the same reader and expect an Error
 * whose message holds both the source name and the specific fault, so that an author can find the
 * mistake from the log.
 */
#include <gtest/gtest.h>

#include "CharacterAnimator.h"
#include "platform/core/Error.h"

namespace quarnel::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(AnimatorDescription, ReadsTheCharacterController) {
  const auto d = CharacterDescription();
  ASSERT_EQ(d->states.size(), 5u);
  EXPECT_EQ(d->states[d->defaultState].name, "Locomotion");
  EXPECT_EQ(d->parameters[d->FindParameter(AnimatorHash("SpeedAttack"))].defaultValue, 1);
  // States refer to clips by index, so the clip is reached through the state found by name.
  const ClipDesc& swing = d->clips[d->states[d->FindState("Swing")].clip];
  ASSERT_EQ(swing.events.size(), 2u);
  // The Swing events author no function, so this is the default name.
  EXPECT_EQ(swing.events[0].function, "OnAnimationEvent");
  // A source of -1 stands for "Any", meaning that the transition can start from whichever state is
  // current.
  EXPECT_EQ(d->transitions[0].from, -1);
  // Index 4 is the way from Swing back to Locomotion, which has an exit time and no conditions.
  // Reordering the controller's transitions would break this line.
  EXPECT_TRUE(d->transitions[4].hasExitTime);
  EXPECT_FALSE(d->transitions[0].hasExitTime);
}

// One faulty document, a label for failures, and the part of the message that identifies the
// fault.
struct BadDescription {
  const char* what;
  const char* json;
  const char* message;
};

class AnimatorDescriptionErrors : public ::testing::TestWithParam<BadDescription> {};

TEST_P(AnimatorDescriptionErrors, NameTheSourceAndTheFault) {
  const BadDescription& c = GetParam();
  // The exception is caught by hand because its message has to be inspected; reaching FAIL means
  // that the document was accepted.
  try {
    AnimatorDescription::FromJson(Json::parse(c.json), "Animators/Broken");
    FAIL() << "accepted: " << c.what;
  } catch (const Error& e) {
    EXPECT_NE(e.message().find("Animators/Broken"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
  }
}

// Some rows have more than one gap. "zero length" and "bad parameter type" also lack states, so
// they pass only while clip and parameter faults are reported ahead of missing states. In "mode of
// another type", mode 0 suits the bools and triggers of the character controller but not a float,
// which is type 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorDescriptionErrors,
    ::testing::Values(
        BadDescription{"no states", R"({"clips": [{"name": "A"}]})", "no states"},
        BadDescription{"unknown clip", R"({"states": [{"name": "S", "clip": "Nope"}]})",
                       "unknown clip \"Nope\""},
        BadDescription{"zero length", R"({"clips": [{"name": "A", "length": 0}]})", "length above 0"},
        BadDescription{"unknown default",
                       R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                        "defaultState": "T"})",
                       "default state \"T\""},
        BadDescription{"unknown parameter",
                       R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                        "transitions": [{"to": "S", "conditions": [{"parameter": "q"}]}]})",
                       "unknown parameter \"q\""},
        BadDescription{"mode of another type",
                       R"({"parameters": [{"name": "f", "type": 0}], "clips": [{"name": "A"}],
                        "states": [{"name": "S", "clip": "A"}],
                        "transitions": [{"to": "S", "conditions": [{"parameter": "f", "mode": 0}]}]})",
                       "mode its type lacks"},
        BadDescription{"endless transition",
                       R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                        "transitions": [{"from": "S", "to": "S"}]})",
                       "neither conditions nor an exit time"},
        BadDescription{"bad parameter type", R"({"parameters": [{"name": "p", "type": 9}]})", "out of range"},
        BadDescription{"duplicate state", R"({"clips": [{"name": "A"}],
                        "states": [{"name": "S", "clip": "A"}, {"name": "S", "clip": "A"}]})",
                       "declared twice"},
        BadDescription{"blend on a bool", R"({"parameters": [{"name": "b", "type": 2}],
                        "clips": [{"name": "A", "blendX": "b"}]})",
                       "is not a float"},
        BadDescription{"not an object", R"([1, 2])", "must be an object"}));

}  // namespace
}  // namespace quarnel::testing
