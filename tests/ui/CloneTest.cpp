/*
 * Instantiates interface objects in two ways, from a content template and from a live subtree, and
 * checks where the references between components end up. Both tests look up the copy's own
 * components and compare pointers, because a reference to the wrong object would still look valid.
 * The second test also switches toggles on both sides, so that a shared group would show in
 * behaviour. Each test builds its own canvas through the fixture and parents the copy to it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

using CloneTest = testing::UiFixture;

// A list item from content: a toggle whose group and check mark live inside the item.
constexpr const char* kItem = R"({"kind": "template", "root": {
  "name": "Item",
  "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": {"x": 120, "y": 40}, "anchoredPosition": {"x": 0, "y": 0}}},
    {"type": "Image", "fields": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}},
    {"type": "ToggleGroup", "fields": {"allowSwitchOff": true}},
    {"type": "Toggle", "fields": {"group": "#ToggleGroup", "graphic": "Check#Image"}}
  ],
  "children": [
    {"name": "Check", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 10, "y": 10}}},
                                     {"type": "Image"}]},
    {"name": "Caption", "components": [{"type": "RectTransform"},
                                       {"type": "Label", "fields": {"text": "Sword", "fontSize": 18, "alignment": 4}}]}
  ]}})";

TEST_F(CloneTest, TemplateReferencesResolveToTheCopysOwnParts) {
  harness.WriteContent("GUI/Item.json", kItem);
  Canvas& canvas = MakeCanvas("Menu");
  SceneObject* item = Objects::Instantiate("GUI/Item", &canvas.transform());
  ASSERT_NE(item, nullptr);
  // The streamed message is evaluated only when the check fails, which is when the log has a first
  // entry for front() to return.
  EXPECT_TRUE(harness.LogOf(LogType::Error).empty()) << harness.LogOf(LogType::Error).front().message;

  Toggle* toggle = item->GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  // "#ToggleGroup" has no name before the mark and resolves on the item itself, while
  // "Check#Image" names a child first and then the component on it.
  EXPECT_EQ(toggle->group(), item->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle->graphic(), item->transform().Find("Check")->object().GetComponent<Image>());
  EXPECT_EQ(item->GetComponent<Image>()->color(), (Color{1, 0.5f, 0, 1}));
  const Label* caption = item->transform().Find("Caption")->object().GetComponent<Label>();
  EXPECT_EQ(caption->text(), "Sword");
  // The template gives the alignment as the number 4, which must arrive as this enumerator.
  EXPECT_EQ(caption->alignment(), TextAlignment::MiddleCenter);
  EXPECT_EQ(item->GetComponent<RectTransform>()->size().x, 120);
}

TEST_F(CloneTest, CopyOfALiveSubtreeRemapsItsReferences) {
  Canvas& canvas = MakeCanvas("Menu");
  // A scroll view and a pair of grouped toggles, all inside one panel.
  RectTransform& panel = MakeRect("Panel", canvas.object(), {0, 0}, {300, 300});
  ToggleGroup& group = panel.object().AddComponent<ToggleGroup>();
  RectTransform& view = MakeRect("View", panel.object(), {0, 0}, {100, 100});
  RectTransform& content = MakeRect("Content", view.object(), {0, 0}, {100, 300});
  ScrollRect& scroll = view.object().AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  Toggle& a = MakeImage("A", panel.object(), {-100, 0}, {50, 50}).object().AddComponent<Toggle>();
  Toggle& b = MakeImage("B", panel.object(), {100, 0}, {50, 50}).object().AddComponent<Toggle>();
  a.SetGroup(&group);
  b.SetGroup(&group);
  int originalClicks = 0;
  panel.object().AddComponent<Button>().onClick().Add([&] { ++originalClicks; });

  // The copy is taken after the group and the scroll content are set, so that there are references
  // inside the subtree to remap.
  SceneObject& copy = Objects::Instantiate(panel.object(), &canvas.transform());
  ToggleGroup* copyGroup = copy.GetComponent<ToggleGroup>();
  Toggle* copyA = copy.transform().Find("A")->object().GetComponent<Toggle>();
  Toggle* copyB = copy.transform().Find("B")->object().GetComponent<Toggle>();
  EXPECT_EQ(copyA->group(), copyGroup);
  EXPECT_EQ(copy.transform().Find("View")->object().GetComponent<ScrollRect>()->content(),
            copy.transform().Find("View/Content")->object().GetComponent<RectTransform>());

  // The copies switch each other, never the originals.
  a.SetIsOn(true);
  // If the copies still used the original group, switching them on would switch a off. With their
  // own group, copyA goes on, copyB then replaces it, and a stays on.
  copyA->SetIsOn(true);
  copyB->SetIsOn(true);
  EXPECT_TRUE(a.isOn());
  EXPECT_FALSE(copyA->isOn());
  // Two means that both copies joined the copied group and that the originals were not carried
  // into it.
  EXPECT_EQ(copyGroup->toggles().size(), 2u);
  // Listeners are the code's, not the object's: the copy's button starts without any.
  EXPECT_EQ(copy.GetComponent<Button>()->onClick().count(), 0u);
}

}  // namespace
}  // namespace quarnel::ui
