/*
 * Reads the shipped content as plain JSON, without an engine, and checks that the sounds are wired
 * up in it. ContentFiles gathers the files, EachObject walks the object tree of a scene or
 * template, and Carries looks for a component on one object. The tests join files by name: buttons
 * to their click component, and the hero's walking state to its clip, that clip's events and the
 * configured sounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/SourceDir.h"

namespace quarnel::testing {
namespace {

using Json = nlohmann::ordered_json;

// Every shipped content file that parses, by its path under content/.
std::vector<std::pair<std::string, Json>> ContentFiles() {
  std::vector<std::pair<std::string, Json>> out;
  const std::filesystem::path content = SourceDir() / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    // With exceptions turned off, a file that does not parse gives a discarded value, which is not
    // an object and is dropped below.
    Json json =
        Json::parse(ReadSourceFile(std::filesystem::relative(entry.path(), SourceDir())), nullptr, false);
    // The path is relative to content, so a top-level file is known by its bare name, as the
    // console's exclusion below needs.
    if (json.is_object()) out.emplace_back(std::filesystem::relative(entry.path(), content).string(), json);
  }
  return out;
}

// Calls visit(object, path) for every object of a scene ("objects") or a template ("root") and below.
void EachObject(const Json& file, const std::function<void(const Json&, const std::string&)>& visit) {
  // A std::function held by name lets the lambda call itself for the children.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& object,
                                                                  const std::string& path) {
    // Names are joined from the top down, giving paths such as /Canvas/Panel/Close for failure
    // messages.
    const std::string at = path + "/" + object.value("name", "");
    visit(object, at);
    for (const Json& child : object.value("children", Json::array())) walk(child, at);
  };
  for (const Json& object : file.value("objects", Json::array())) walk(object, "");
  // Reading a key with [] on a const Json requires that the key exists, hence the test first.
  if (file.contains("root")) walk(file["root"], "");
}

// Looks at the object's own components only, not at those of its children. An object without a
// component list carries nothing.
bool Carries(const Json& object, const std::string& type) {
  for (const Json& component : object.value("components", Json::array()))
    if (component.value("type", "") == type) return true;
  return false;
}

// The developer console is a tool beside the game, built without the game's sounds.
TEST(ShippedCues, EveryInterfaceButtonClicks) {
  std::vector<std::string> silent;
  int buttons = 0;
  for (const auto& [path, file] : ContentFiles())
    if (path != "ConsoleDebug.json")
      EachObject(file, [&](const Json& object, const std::string& at) {
        if (!Carries(object, "Button")) return;
        ++buttons;
        if (!Carries(object, "PointClickSound")) silent.push_back(path + ":" + at);
      });
  // Without this, an empty or unreadable content folder would pass, as no button would be found
  // silent.
  EXPECT_GT(buttons, 0) << "the content was read";
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(silent.empty()) << silent.size() << " buttons without a click sound, the first "
                              << silent.front();
}

// A model that plays the heroes' animator hears its events, and walking raises step sounds the audio
// configuration knows.
TEST(ShippedCues, TheHeroesStepWhileWalking) {
  std::set<std::string> sounds;
  const Json audio = Json::parse(ReadSourceFile("content/Configs/CNFAudio.json"), nullptr, false);
  for (const Json& entry : audio.value("fields", Json::object()).value("audios", Json::array()))
    sounds.insert(entry.value("idName", ""));
  const std::string animator = "Player/Animators/Hero";
  const Json hero = Json::parse(ReadSourceFile("content/" + animator + ".json"), nullptr, false);
  ASSERT_TRUE(hero.is_object());
  // The state names its clip, and the clip is then found by that name in the list below.
  std::string walk;
  for (const Json& state : hero.value("states", Json::array()))
    if (state.value("name", "") == "Move") walk = state.value("clip", "");
  int steps = 0;
  for (const Json& clip : hero.value("clips", Json::array())) {
    if (clip.value("name", "") != walk) continue;
    for (const Json& event : clip.value("events", Json::array())) {
      if (event.value("function", "") != "ReceiveSound") continue;
      ++steps;
      EXPECT_TRUE(sounds.count(event.value("parameter", ""))) << event.dump();
    }
  }
  // Also fails if no clip matched the walking state, because the count then stays 0.
  EXPECT_GE(steps, 2) << "two steps in a walk cycle";

  int heroes = 0;
  for (const auto& [path, file] : ContentFiles()) {
    // Only templates have a root; scenes list their objects and are passed over.
    if (!file.contains("root")) continue;
    const Json& root = file["root"];
    // Only the root's own components are read, so the animator and the sound receiver must sit on
    // the same object.
    for (const Json& component : root.value("components", Json::array()))
      if (component.value("type", "") == "Animator" &&
          component.value("fields", Json::object()).value("controller", "") == animator) {
        ++heroes;
        EXPECT_TRUE(Carries(root, "SoundReceiver")) << path;
      }
  }
  EXPECT_GT(heroes, 0);
}

}  // namespace
}  // namespace quarnel::testing
