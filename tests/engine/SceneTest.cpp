#include <gtest/gtest.h>

#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

using Strings = std::vector<std::string>;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Calls().clear();
    h.WriteContent("Scenes/EmptyScene.json", R"({"kind":"scene","objects":[]})");
    h.WriteContent("Scenes/Menu.json", R"({"kind":"scene","objects":[
      {"name":"MenuRoot","components":[{"type":"Recorder"}],
       "children":[{"name":"Hidden","active":false,"components":[{"type":"Recorder"}]}]}]})");
    h.WriteContent("Scenes/Hud.json",
                   R"({"kind":"scene","objects":[{"name":"HudRoot","components":[{"type":"Recorder"}]}]})");
  }
  Strings Take() {
    Strings out;
    out.swap(Calls());
    return out;
  }
  EngineHarness h;
};

TEST_F(SceneTest, LoadIsCarriedOutAtTheEndOfTheFrameAndRootsWakeBeforeDone) {
  auto op = h.engine().scenes().LoadSceneAsync("Menu");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Objects::Find("MenuRoot"), nullptr);
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Take(), (Strings{"MenuRoot:Awake", "MenuRoot:OnEnable"}));  // the hidden child stays asleep
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_EQ(op->scene()->name(), "Menu");
  EXPECT_EQ(&h.engine().scenes().activeScene(), op->scene());
  h.Step();
  EXPECT_EQ(Take(), (Strings{"MenuRoot:Start", "MenuRoot:Update", "MenuRoot:LateUpdate"}));
}

TEST_F(SceneTest, SingleLoadUnloadsEverySceneButKeepsPersistentObjects) {
  ASSERT_TRUE(h.LoadScene("Menu"));
  ASSERT_TRUE(h.LoadScene("Hud", LoadSceneMode::Additive));
  SceneObject& keeper = Objects::Create("__Keeper");
  keeper.AddComponent<Recorder>();
  Objects::DontDestroyOnLoad(keeper);
  EXPECT_EQ(h.engine().scenes().sceneCount(), 2u);
  EXPECT_EQ(h.engine().scenes().activeScene().name(), "Menu");  // additive loads leave it
  Take();
  ASSERT_TRUE(h.LoadScene("EmptyScene"));
  Strings endings;
  for (const std::string& c : Take())
    if (c.find("Disable") != std::string::npos || c.find("Destroy") != std::string::npos)
      endings.push_back(c);
  // The newest scene goes first; the hidden child never woke, so it gets no destroy callback.
  EXPECT_EQ(endings,
            (Strings{"HudRoot:OnDisable", "HudRoot:OnDestroy", "MenuRoot:OnDisable", "MenuRoot:OnDestroy"}));
  EXPECT_EQ(h.engine().scenes().sceneCount(), 1u);
  EXPECT_EQ(Objects::Find("HudRoot"), nullptr);
  EXPECT_EQ(Objects::Find("__Keeper"), &keeper);
}

TEST_F(SceneTest, FailedLoadIsReportedAsFailedAndChangesNothing) {
  ASSERT_TRUE(h.LoadScene("Menu"));
  h.WriteContent("Scenes/Broken.json", "{ not json");
  h.WriteContent("Scenes/Config.json", R"({"kind":"config","type":"SampleConfig"})");
  for (const char* name : {"Nowhere", "Broken", "Config", "../Scenes/Menu"}) {
    auto op = h.engine().scenes().LoadSceneAsync(name);
    h.Step(3);
    EXPECT_TRUE(op->failed()) << name;
    EXPECT_FALSE(op->isDone()) << name;
    EXPECT_FALSE(op->error().empty());
  }
  EXPECT_NE(Objects::Find("MenuRoot"), nullptr);
  EXPECT_EQ(h.engine().scenes().activeScene().name(), "Menu");
}

TEST_F(SceneTest, NewObjectsLandInTheActiveSceneAndUnloadTakesThem) {
  ASSERT_TRUE(h.LoadScene("Menu"));
  ASSERT_TRUE(h.LoadScene("Hud", LoadSceneMode::Additive));
  SceneObject& made = Objects::Create("Made");
  EXPECT_EQ(made.scene()->name(), "Menu");
  auto op = h.engine().scenes().UnloadSceneAsync("Menu");
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Objects::Find("Made"), nullptr);
  EXPECT_EQ(h.engine().scenes().activeScene().name(), "Hud");
  auto missing = h.engine().scenes().UnloadSceneAsync("Menu");
  h.Step();
  EXPECT_TRUE(missing->failed());
}

// An additive load stands on the scene that was active when it was asked for. When a load or an unload
// queued before it in the same frame takes that scene away, the additive scene is not put on what comes
// next; asked for after such a change, or over a scene that stays, it loads as usual.
TEST_F(SceneTest, AnAdditiveLoadWhoseSceneWentFirstDoesNotLandOnTheNextOne) {
  struct Case {
    const char* name;
    bool unloadInstead;  // an unload of "Menu" rather than a Single load of "EmptyScene"
    bool additiveFirst;
    bool hudLoads;
  };
  const Case cases[] = {{"a single load first", false, false, false},
                        {"an unload first", true, false, false},
                        {"the additive load first", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(h.LoadScene("Menu"));
    auto& scenes = h.engine().scenes();
    std::shared_ptr<SceneLoadOperation> hud;
    if (c.additiveFirst) hud = scenes.LoadSceneAsync("Hud", LoadSceneMode::Additive);
    if (c.unloadInstead)
      scenes.UnloadSceneAsync("Menu");
    else
      scenes.LoadSceneAsync("EmptyScene");
    if (!c.additiveFirst) hud = scenes.LoadSceneAsync("Hud", LoadSceneMode::Additive);
    h.Step();
    EXPECT_EQ(hud->isDone(), c.hudLoads);
    EXPECT_EQ(hud->failed(), !c.hudLoads);
    // Loaded first, the Hud went with the Menu under the Single load; either way none is left.
    EXPECT_EQ(Objects::Find("HudRoot"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Hud"), nullptr);
  }
  // Over the scene that replaced the old one, asked for afterwards: loads.
  ASSERT_TRUE(h.LoadScene("EmptyScene"));
  ASSERT_TRUE(h.LoadScene("Hud", LoadSceneMode::Additive));
  EXPECT_NE(Objects::Find("HudRoot"), nullptr);
}

// Components reach the engine through their object: the one whose world made it, whichever is current.
TEST_F(SceneTest, AnObjectKnowsTheEngineThatMadeIt) {
  ASSERT_TRUE(h.LoadScene("Menu"));
  SceneObject& loaded = *Objects::Find("MenuRoot");
  SceneObject& made = Objects::Create("Made");
  EngineHarness other;  // the current engine from here on
  SceneObject& there = Objects::Create("There");
  EXPECT_EQ(&loaded.engine(), &h.engine());
  EXPECT_EQ(&made.engine(), &h.engine());
  EXPECT_EQ(&there.engine(), &other.engine());
}

TEST_F(SceneTest, FindByNameTagAndType) {
  ASSERT_TRUE(h.LoadScene("Menu"));
  SceneObject& spawn = Objects::Create("Spawn");
  spawn.SetTag("Respawn");
  EXPECT_EQ(Objects::FindWithTag("Respawn"), &spawn);
  EXPECT_EQ(Objects::FindAllWithTag("Respawn").size(), 1u);
  EXPECT_EQ(Objects::Find("Hidden"), nullptr);  // inactive objects are not found by name
  EXPECT_EQ(Objects::FindAllOfType<Recorder>().size(), 1u);
  EXPECT_EQ(Objects::FindAllOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(Objects::FindOfType<Sample>(), nullptr);
}

}  // namespace
}  // namespace quarnel::testing
