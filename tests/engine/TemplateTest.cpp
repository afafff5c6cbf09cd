/*
 * Writes JSON content through the harness, builds objects from it with Objects::Instantiate, and
 * checks the finished tree, the callback log and the error log. The fixture registers the
 * component types first, since a template names its components by type string, then writes the
 * layer table and the weapon and restarts the engine. Several tests reuse that weapon to follow
 * references, place it under a parent and copy a live instance. Bad content is checked both
 * through the values left behind and through the messages logged.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

using Strings = std::vector<std::string>;

// References take the form path#Type, with the path starting below the root. Model/Muzzle#Sample
// names a component two levels down, Model alone names the object, and #Transform, with an empty
// path, names the root's own transform.
constexpr const char* kWeapon = R"({"kind":"template","root":{
  "name":"Weapon","layer":"Reward","tag":"Loot",
  "transform":{"position":{"x":1,"y":0,"z":0},"euler":{"x":0,"y":90,"z":0}},
  "components":[
    {"type":"Recorder"},
    {"type":"Sample","enabled":false,"fields":{
      "flag":true,"count":12,"speed":2.5,"precise":0.1,"title":"pistol",
      "offset":{"y":5},"tint":{"r":0.5},"values":[3,1,2],
      "stats":{"level":4},"history":[{"label":"a"},{"level":9,"label":"b"}],
      "target":"Model/Muzzle#Transform","other":"Model","peer":"Model/Muzzle#Sample",
      "points":["Model#Transform","#Transform"]}}],
  "children":[{"name":"Model","children":[{"name":"Muzzle","components":[{"type":"Sample"}]}]}]}})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The log is one static list shared by the whole process, so entries from an earlier test
    // would break the exact comparisons below.
    Calls().clear();
    h.WriteContent("Settings/Layers.json", R"({"kind":"layers","names":{"Reward":9,"Player":8}})");
    h.WriteContent("Loot/Weapon.json", kWeapon);
    h.RestartEngine();  // reads the layer names
  }
  EngineHarness h;
};

TEST_F(TemplateTest, FieldsAreReadAndMissingOnesKeepDefaults) {
  SceneObject* w = Objects::Instantiate("Loot/Weapon");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->name(), "Weapon");
  EXPECT_EQ(w->layer(), 9);
  EXPECT_EQ(w->tag(), "Loot");
  auto* s = w->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->enabled());
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, 12);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_DOUBLE_EQ(s->precise, 0.1);
  EXPECT_EQ(s->title, "pistol");
  EXPECT_EQ(s->offset, (Vector3{1, 5, 3}));  // absent members keep their defaults
  EXPECT_EQ(s->tint, (Color{0.5f, 1, 1, 1}));
  EXPECT_EQ(s->turn, Quaternion::identity());
  EXPECT_EQ(s->values, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(s->stats.level, 4);
  EXPECT_EQ(s->stats.label, "none");
  ASSERT_EQ(s->history.size(), 2u);
  // The first history entry gives only a label, so its level stays at the 1 that Stats starts
  // with, just as a lone r leaves the rest of tint white.
  EXPECT_EQ(s->history[0].level, 1);
  EXPECT_EQ(s->history[1].label, "b");
  EXPECT_TRUE(h.LogOf(LogType::Error).empty());
}

TEST_F(TemplateTest, ReferencesPointIntoTheInstanceAndCallbacksRunInsideTheCall) {
  SceneObject* w = Objects::Instantiate("Loot/Weapon");
  ASSERT_NE(w, nullptr);
  // No frame has run yet, so Start and Update are absent. The disabled Sample doesn't affect the
  // Recorder beside it.
  EXPECT_EQ(Calls(), (Strings{"Weapon:Awake", "Weapon:OnEnable"}));
  auto* s = w->GetComponent<Sample>();
  Transform* muzzle = w->transform().Find("Model/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  EXPECT_EQ(s->target, muzzle);
  EXPECT_EQ(s->other, &w->transform().Find("Model")->object());
  EXPECT_EQ(s->peer, muzzle->GetComponent<Sample>());
  EXPECT_EQ(s->points, (std::vector<Transform*>{w->transform().Find("Model"), &w->transform()}));
  // Two instances do not share anything.
  SceneObject* second = Objects::Instantiate("Loot/Weapon");
  EXPECT_EQ(second->GetComponent<Sample>()->target, second->transform().Find("Model/Muzzle"));
}

TEST_F(TemplateTest, PlacementUnderAParentAndAtAPosition) {
  SceneObject& holder = Objects::Create("Holder");
  holder.transform().SetPosition({10, 0, 0});
  const ObjectTemplate* t = h.engine().resources().LoadTemplate("Loot/Weapon");
  ASSERT_NE(t, nullptr);
  SceneObject& local = Objects::Instantiate(*t, &holder.transform());
  EXPECT_EQ(local.transform().parent(), &holder.transform());
  EXPECT_NEAR(local.transform().position().x, 11, 1e-5);  // the template's local placement
  // This overload takes a world placement: x comes out as 0 although the holder stands at 10 and
  // the template asks for 1.
  SceneObject& placed = Objects::Instantiate(*t, {0, 0, 5}, Quaternion::identity(), &holder.transform());
  EXPECT_NEAR(placed.transform().position().z, 5, 1e-5);
  EXPECT_NEAR(placed.transform().position().x, 0, 1e-5);
}

TEST_F(TemplateTest, CopiesRemapInsideReferencesAndKeepOutsideOnes) {
  SceneObject& outside = Objects::Create("Outside");
  SceneObject* original = Objects::Instantiate("Loot/Weapon");
  auto* s = original->GetComponent<Sample>();
  // These edits exist only on the live object, so finding them in the copy shows that it was made
  // from the instance and not from the template.
  s->title = "changed at run time";
  s->other = &outside;
  Calls().clear();
  SceneObject& copy = Objects::Instantiate(*original, original->transform().parent());
  EXPECT_EQ(Calls(), (Strings{"Weapon:Awake", "Weapon:OnEnable"}));
  auto* c = copy.GetComponent<Sample>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, s);
  EXPECT_EQ(c->title, "changed at run time");
  EXPECT_FALSE(c->enabled());
  // References into the copied tree must move to the matching part of the copy; left as they were,
  // they would point at the original's muzzle. The object behind other lies outside the tree and
  // has no counterpart to move to.
  EXPECT_EQ(c->target, copy.transform().Find("Model/Muzzle"));
  EXPECT_EQ(c->peer, copy.transform().Find("Model/Muzzle")->GetComponent<Sample>());
  EXPECT_EQ(c->points, (std::vector<Transform*>{copy.transform().Find("Model"), &copy.transform()}));
  EXPECT_EQ(c->other, &outside);
  EXPECT_EQ(copy.name(), "Weapon");
  EXPECT_EQ(copy.layer(), original->layer());
  EXPECT_NEAR(Vector3::Distance(copy.transform().position(), original->transform().position()), 0, 1e-5);
}

TEST_F(TemplateTest, BadContentIsReportedWithThePathAndTheRestIsBuilt) {
  h.WriteContent("Bad/Thing.json", R"({"kind":"template","root":{"name":"Thing",
    "components":[{"type":"NoSuchType"},{"type":"Sample","fields":{"count":"many","speed":1.5,"values":[1,"x"],
      "target":"Nope#Transform","flag":3.5,"tint":{"r":1,"alpha":0.5}}}],"layer":40,
    "transform":{"rotation":{"euler":{"x":90}}}}})");
  SceneObject* t = Objects::Instantiate("Bad/Thing");
  ASSERT_NE(t, nullptr);
  auto* s = t->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  // A value of the wrong type leaves the field at its default of 7, and reading goes on to the
  // next field.
  EXPECT_EQ(s->count, 7);
  EXPECT_FLOAT_EQ(s->speed, 1.5f);
  // The unreadable second element still takes up its place as 0, so the list keeps its length of
  // two.
  EXPECT_EQ(s->values, (std::vector<int>{1, 0}));
  EXPECT_EQ(s->target, nullptr);
  EXPECT_EQ(t->layer(), 0);
  EXPECT_TRUE(h.Logged(LogType::Error,
                       "Bad/Thing: Thing.components#NoSuchType: unknown component type 'NoSuchType'"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.components#Sample.count: expected an integer"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.components#Sample.values[1]: expected an integer"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.components#Sample.flag: expected true or false"));
  EXPECT_TRUE(h.Logged(
      LogType::Error, "Bad/Thing: Thing.components#Sample.target: no target for reference 'Nope#Transform'"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.layer: layer out of range"));
  // The euler member belongs directly under transform, as in kWeapon; one level down, inside
  // rotation, it is unknown.
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.transform.rotation: unknown member \"euler\""));
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad/Thing: Thing.components#Sample.tint: unknown member \"alpha\""));
  EXPECT_FLOAT_EQ(s->tint.r, 1.f) << "the known members are still read";
}

TEST_F(TemplateTest, MissingOrWrongKindTemplatesGiveNullAndAnError) {
  // This file exists but has the kind config, so the second null comes from the kind and not from
  // a missing file.
  h.WriteContent("Configs/CNFTest.json", R"({"kind":"config","type":"SampleConfig","fields":{}})");
  EXPECT_EQ(Objects::Instantiate("Loot/Nothing"), nullptr);
  EXPECT_EQ(Objects::Instantiate("Configs/CNFTest"), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot instantiate 'Loot/Nothing'"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot instantiate 'Configs/CNFTest'"));
}

TEST_F(TemplateTest, ComponentsByTypeNameAndLayerNames) {
  SceneObject& o = Objects::Create("O");
  EXPECT_NE(dynamic_cast<Sample*>(&o.AddComponent("Sample")), nullptr);
  // Code that asks for an unknown type gets an exception, whereas a template with one is built
  // without it and logs an error.
  EXPECT_THROW(o.AddComponent("Nope"), Error);
  EXPECT_THROW(o.SetLayer(32), Error);
  const Layers& layers = h.engine().layers();
  EXPECT_EQ(layers.NameToLayer("Reward"), 9);
  EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(layers.NameToLayer("Unknown"), -1);
  EXPECT_EQ(layers.LayerToName(8), "Player");
  // Each known name sets the bit of its number, here 1 + 256 = 257. Unknown has the number -1 and
  // must be skipped, as shifting by it would be undefined.
  EXPECT_EQ(layers.GetMask({"Default", "Player", "Unknown"}), (1u << 0) | (1u << 8));
}

}  // namespace
}  // namespace quarnel::testing
