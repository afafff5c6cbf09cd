/*
 * Gives the engine content that is nested far too deep or cut off and checks that it is refused,
 * or built only up to a bound, with a logged error. Files meet the limit in the JSON parser; a
 * template made in code skips the parser and meets a second limit while its objects are built.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// An object nested `depth` levels deep through "children".
std::string DeepObject(int depth) {
  // Built with loops, so the helper itself does not recurse at 100000 levels. A level adds an
  // object and an array, so JSON nesting grows twice as fast as the object depth.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name":"N","children":[)";
  text += R"({"name":"Leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

TEST(HostileContentTest, DeeplyNestedScenesAndTemplatesAreRefusedNamingTheFile) {
  EngineHarness h;
  h.WriteContent("Scenes/Deep.json", R"({"kind":"scene","objects":[)" + DeepObject(100000) + "]}");
  h.WriteContent("Things/Deep.json", R"({"kind":"template","root":)" + DeepObject(100000) + "}");
  EXPECT_FALSE(h.LoadScene("Deep"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Resource 'Scenes/Deep': JSON nested deeper than 256"));
  EXPECT_EQ(Objects::Instantiate("Things/Deep"), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Resource 'Things/Deep': JSON nested deeper than 256"));
}

TEST(HostileContentTest, NestingWithinTheBoundStillBuilds) {
  EngineHarness h;
  // 100 levels give 200 nested containers, plus the leaf and the template's own object: 202, still
  // under 256.
  h.WriteContent("Things/Nested.json", R"({"kind":"template","root":)" + DeepObject(100) + "}");
  SceneObject* root = Objects::Instantiate("Things/Nested");
  ASSERT_NE(root, nullptr);
  int depth = 0;
  for (SceneObject* o = root; o->childCount() > 0; o = &o->child(0)) ++depth;
  EXPECT_EQ(depth, 100);
}

TEST(HostileContentTest, ATemplateMadeInCodeIsBuiltOnlyToTheDepthBound) {
  EngineHarness h;
  Json root = {{"name", "Leaf"}};
  // Wraps from the leaf outwards, moving the tree so far into its new parent. The explicit array
  // keeps the single child from being read as something other than a list.
  for (int i = 0; i < 1000; ++i) root = Json{{"name", "N"}, {"children", Json::array({std::move(root)})}};
  const ObjectTemplate deep("Code/Deep", std::move(root));
  SceneObject& built = Objects::Instantiate(deep);
  int depth = 0;
  for (SceneObject* o = &built; o->childCount() > 0; o = &o->child(0)) ++depth;
  // Counts the descents from the root, so 257 objects exist. The deeper ones are dropped while the
  // upper part is still returned.
  EXPECT_EQ(depth, 256);
  EXPECT_TRUE(h.Logged(LogType::Error, "objects nested deeper than 256 levels"));
}

TEST(HostileContentTest, BrokenJsonIsALoggedErrorNamingTheResource) {
  EngineHarness h;
  // The text ends inside "fields", with its braces still open.
  h.WriteContent("Settings/Broken.json", R"({"kind": "config", "fields": {)");
  EXPECT_EQ(h.engine().resources().LoadJson("Settings/Broken"), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Resource 'Settings/Broken': invalid JSON"));
}

}  // namespace
}  // namespace quarnel::testing
