/*
 * Checks shipped content against itself: the parts an animator's pose channels move must be
 * present in the templates that play it. The content tree is scanned once into a map from
 * controller path to the root nodes that use it, then each controller is loaded and its channel
 * paths are looked up under those roots. Missing parts are non-fatal failures, so one doesn't hide
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorDescription.h"
#include "platform/core/Error.h"
#include "tests/support/SourceDir.h"

namespace quarnel::testing {
namespace {

using Json = nlohmann::ordered_json;

// The object at a path of child names under a template node; null when absent.
const Json* Child(const Json& node, std::string_view path) {
  const Json* at = &node;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // The search below has no early exit, so among children of the same name the last one wins.
    const Json* next = nullptr;
    if (at->contains("children"))
      for (const Json& c : (*at)["children"])
        if (c.value("name", "") == name) next = &c;
    if (!next) return nullptr;
    at = next;
    // The last name needs its own case, since npos + 1 wraps to 0 and would leave the path
    // unshortened. An empty path yields the node itself.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// Every shipped template whose root plays an animator, by the animator's content path.
std::map<std::string, std::vector<std::pair<std::string, Json>>> ModelsByAnimator() {
  std::map<std::string, std::vector<std::pair<std::string, Json>>> out;
  const std::filesystem::path content = SourceDir() / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    const Json json =
        Json::parse(ReadSourceFile(std::filesystem::relative(entry.path(), SourceDir())), nullptr, false);
    // A file that failed to parse arrives here as a discarded value; is_object() must come first,
    // as value() throws on a non-object.
    if (!json.is_object() || json.value("kind", "") != "template" || !json.contains("root")) continue;
    for (const Json& component : json["root"].value("components", Json::array()))
      if (component.value("type", "") == "Animator" && component.contains("fields"))
        out[component["fields"].value("controller", "")].emplace_back(
            std::filesystem::relative(entry.path(), content).string(), json["root"]);
  }
  return out;
}

TEST(ShippedPoses, EveryCurvedPartExistsInTheModelsThatPlayTheAnimator) {
  const auto models = ModelsByAnimator();
  std::vector<std::string> curved;
  for (const auto& [controller, users] : models) {
    const std::string text = ReadSourceFile("content/" + controller + ".json");
    if (text.empty()) continue;  // animators outside content are not ours to check here
    std::shared_ptr<const AnimatorDescription> d;
    try {
      d = AnimatorDescription::FromJson(Json::parse(text), controller);
    } catch (const Error& e) {
      ADD_FAILURE() << e.message();
      continue;
    }
    if (!d->channels.empty()) curved.push_back(controller);
    for (const PoseChannel& channel : d->channels) {
      int found = 0;
      for (const auto& [model, root] : users) {
        const bool has = Child(root, channel.path) != nullptr;
        found += has;
        // An optional part may be absent from some models but not from all: in one of three, found
        // is 1 and the check after the loop passes.
        if (!channel.optional) {
          EXPECT_TRUE(has) << controller << " animates \"" << channel.path << "\", missing from " << model;
        }
      }
      EXPECT_GT(found, 0) << controller << " animates \"" << channel.path << "\", which no model has";
    }
  }
  // Not vacuous: the hero and the melee enemies pose their parts.
  for (const char* expected : {"Player/Animators/Hero", "Enemies/Animators/Melee"})
    EXPECT_NE(std::find(curved.begin(), curved.end(), expected), curved.end()) << expected;
}

}  // namespace
}  // namespace quarnel::testing
