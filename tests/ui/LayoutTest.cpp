/*
 * Checks where layout groups put their children and how large they make themselves, then checks
 * that the cached layout agrees with a full one. Tests build a group box whose upper-left corner
 * is at a known screen point, call ui().Prepare() to lay it out, and compare corners and sizes
 * with sums written out by hand. The cache tests apply one change after another to a nested tree
 * and run LayoutTree over it after each Prepare(), which must find nothing left to move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

class LayoutTest : public testing::UiFixture {
 protected:
  LayoutTest() : canvas(MakeCanvas("Menu")) {}

  // A group box of the given size with its upper-left corner at screen (100, 500).
  RectTransform& MakeGroupBox(Vector2 size) {
    // The canvas centre is at (400, 300), so the offset leads to (100, 500). With the pivot in the
    // upper-left corner, that corner stays put when the group changes the box's size.
    RectTransform& box = MakeRect("Group", canvas.object(), {-300, 200}, size);
    box.SetPivot({0, 1});
    return box;
  }
  // Screen position of a rectangle's upper-left corner.
  static Vector2 UpperLeft(const RectTransform& rect) {
    const Vector3 c = rect.worldCorners()[1];
    return {c.x, c.y};
  }

  Canvas& canvas;
};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
  RectTransform& box = MakeGroupBox({200, 10});
  VerticalLayoutGroup& group = box.object().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the first child starts at 100 + 5 and 500 - 10, and the
  // 6 is added under the last one.
  group.SetPadding({5, 0, 10, 6});
  group.SetSpacing(4);
  group.SetFitContent(true);
  RectTransform& a = MakeRect("A", box.object(), {0, 0}, {150, 20});
  RectTransform& b = MakeRect("B", box.object(), {0, 0}, {120, 30}, {0, 0}, {1, 0});  // stretched: 320 wide
  MakeRect("Hidden", box.object(), {0, 0}, {100, 500}).object().SetActive(false);
  RectTransform& c = MakeRect("C", box.object(), {0, 0}, {100, 40});
  // An unusual pivot, to show that children are placed by their edges: C still starts at the left
  // padding.
  c.SetPivot({1, 0});
  ui().Prepare();

  // The sum is 114. The hidden child adds neither its 500 nor a gap.
  EXPECT_NEAR(box.size().y, 10 + 20 + 4 + 30 + 4 + 40 + 6, 1e-3f);
  const struct {
    const RectTransform* rect;
    Vector2 upperLeft;
    Vector2 size;
  } expected[] = {
      {&a, {105, 490}, {150, 20}},
      {&b, {105, 466}, {320, 30}},
      {&c, {105, 432}, {100, 40}},
  };
  for (const auto& e : expected) {
    EXPECT_NEAR(UpperLeft(*e.rect).x, e.upperLeft.x, 1e-3f) << e.rect->object().name();
    EXPECT_NEAR(UpperLeft(*e.rect).y, e.upperLeft.y, 1e-3f) << e.rect->object().name();
    EXPECT_NEAR(e.rect->size().x, e.size.x, 1e-3f) << e.rect->object().name();
    EXPECT_NEAR(e.rect->size().y, e.size.y, 1e-3f) << e.rect->object().name();
  }
}

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpAndFitsItsWidth) {
  RectTransform& box = MakeGroupBox({10, 50});
  HorizontalLayoutGroup& group = box.object().AddComponent<HorizontalLayoutGroup>();
  group.SetPadding({2, 3, 1, 0});
  group.SetSpacing(5);
  group.SetFitContent(true);
  RectTransform& a = MakeRect("A", box.object(), {0, 0}, {30, 20});
  RectTransform& b = MakeRect("B", box.object(), {0, 0}, {40, 20});
  ui().Prepare();
  EXPECT_NEAR(box.size().x, 2 + 30 + 5 + 40 + 3, 1e-3f);
  EXPECT_NEAR(UpperLeft(a).x, 102, 1e-3f);
  // 102 for A's left edge, plus its width of 30 and the gap of 5.
  EXPECT_NEAR(UpperLeft(b).x, 137, 1e-3f);
  EXPECT_NEAR(UpperLeft(b).y, 499, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsOfCellsAndGrowsWithNewChildren) {
  RectTransform& box = MakeGroupBox({180, 10});
  GridLayoutGroup& grid = box.object().AddComponent<GridLayoutGroup>();
  grid.SetPadding({5, 5, 5, 5});
  grid.SetCellSize({50, 40});
  grid.SetSpacing({10, 5});
  grid.SetFitContent(true);
  for (int i = 0; i < 5; ++i) MakeRect("Item", box.object(), {0, 0}, {10, 10});
  ui().Prepare();

  EXPECT_EQ(grid.columns(), 3);  // (170 + 10) / 60
  EXPECT_NEAR(box.size().y, 5 + 40 + 5 + 40 + 5, 1e-3f);
  // Index 4 in rows of three is the second row and second column, hence one step of 60 across and
  // one of 45 down.
  const RectTransform& fifth = *box.object().child(4).GetComponent<RectTransform>();
  EXPECT_NEAR(UpperLeft(fifth).x, 100 + 5 + 60, 1e-3f);
  EXPECT_NEAR(UpperLeft(fifth).y, 500 - 5 - 45, 1e-3f);
  // The cell size replaces the item's own 10 by 10.
  EXPECT_NEAR(fifth.size().x, 50, 1e-3f);

  // A copy of an item lands under the same parent and the grid makes room for it.
  Objects::Instantiate(box.object().child(0), &box.transform());
  ui().Prepare();
  // The sixth item fills the last place of the second row, so the height stays at 95. The seventh,
  // below, opens a third row and makes it 140.
  EXPECT_NEAR(box.size().y, 5 + 40 + 5 + 40 + 5, 1e-3f);
  Objects::Instantiate(box.object().child(0), &box.transform());
  ui().Prepare();
  EXPECT_NEAR(box.size().y, 5 + 3 * 40 + 2 * 5 + 5, 1e-3f);
}

TEST_F(LayoutTest, FixedColumnCountAndADisabledGroupLeavesChildrenAlone) {
  RectTransform& box = MakeGroupBox({400, 100});
  GridLayoutGroup& grid = box.object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({20, 20});
  // The width of 400 would hold twenty columns; the fixed count sends the third item to the start
  // of a second row.
  grid.SetConstraintCount(2);
  for (int i = 0; i < 3; ++i) MakeRect("Item", box.object(), {0, 0}, {10, 10});
  ui().Prepare();
  const RectTransform& third = *box.object().child(2).GetComponent<RectTransform>();
  EXPECT_NEAR(UpperLeft(third).x, 100, 1e-3f);
  EXPECT_NEAR(UpperLeft(third).y, 480, 1e-3f);

  grid.SetEnabled(false);
  RectTransform& extra = MakeRect("Extra", box.object(), {0, 0}, {10, 10});
  ui().Prepare();
  // The centre of the box, 100 + 200. The enabled grid would have put this fourth item in the
  // second column, centred at 130.
  EXPECT_NEAR(extra.transform().position().x, 300, 1e-3f);  // where its own anchors put it
}

// The interface is laid out again only where something changed, and then ends exactly as a pass over the
// whole tree leaves it: that pass, run after it, moves and resizes nothing.
class LayoutCacheTest : public LayoutTest {
 protected:
  LayoutCacheTest() {
    // A column that fits its content, inside an outer column that places a footer below it.
    RectTransform& outer = MakeGroupBox({400, 600});
    outer.object().AddComponent<VerticalLayoutGroup>();
    RectTransform& box = MakeRect("Column", outer.object(), {0, 0}, {200, 10});
    MakeRect("Footer", outer.object(), {0, 0}, {200, 30});
    column = &box.object().AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetFitContent(true);
    a = &MakeRect("A", box.object(), {0, 0}, {150, 20});
    b = &MakeRect("B", box.object(), {0, 0}, {120, 30}, {0, 0}, {1, 0});
    hidden = &MakeRect("Hidden", box.object(), {0, 0}, {100, 50});
    hidden->object().SetActive(false);
    // A holder with no behaviour of its own: switching it off calls nobody.
    holder = &MakeRect("Holder", box.object(), {0, 0}, {100, 25});
    MakeRect("Inside", holder->object(), {0, 0}, {10, 10});
    c = &MakeRect("C", box.object(), {0, 0}, {100, 40});
    // Anchored to the opposite corners of C, the icon takes its size from C, and the dot in turn
    // hangs on the icon's corner. Changes to C therefore have to travel two levels down.
    icon = &MakeRect("Icon", c->object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    MakeRect("Dot", icon->object(), {5, 5}, {4, 4}, {1, 1}, {1, 1});
    free = &MakeRect("Free", canvas.object(), {200, -100}, {80, 80});
    MakeRect("Badge", free->object(), {0, 0}, {10, 10}, {1, 1}, {1, 1});
    // Settles the tree here, so that the first case, which changes nothing, can expect no pass at
    // all.
    ui().Prepare();
  }

  struct Placement {
    const SceneObject* object;
    Vector3 position;
    Vector2 size;
  };
  // Visits parents before children in sibling order. Two calls on an unchanged tree therefore list
  // the same objects at the same indices, which the comparison relies on. An object without a
  // RectTransform still gets an entry, with an empty size.
  void Collect(const SceneObject& object, std::vector<Placement>& out) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    out.push_back({&object, object.transform().localPosition(), rect ? rect->size() : Vector2{}});
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.child(i), out);
  }

  VerticalLayoutGroup* column;
  RectTransform *a, *b, *hidden, *holder, *c, *icon, *free;
};

TEST_F(LayoutCacheTest, OnlyAChangeLaysOutAgainAndTheResultIsThatOfAWholePass) {
  // The cases share one tree and build on each other, so their order matters: an element that is
  // destroyed must not be used by a later case.
  struct Case {
    const char* name;
    std::function<void()> change;
    bool laysOut;
  } cases[] = {
      {"nothing", [] {}, false},
      {"a child grows",
       [&] {
         // The column's height goes from 127 (20 + 30 + 25 + 40 and three gaps of 4) to 167, so
         // the outer column has to move the footer too.
         a->SetSizeDelta({150, 60});
       },
       true},
      {"a hidden child shows", [&] { hidden->object().SetActive(true); }, true},
      {"a child hides", [&] { a->object().SetActive(false); }, true},
      {"a holder without behaviours hides", [&] { holder->object().SetActive(false); }, true},
      {"a new child",
       [&] {
         MakeRect("New", column->object(), {0, 0}, {90, 15});
       },
       true},
      {"a child destroyed",
       [&] {
         Objects::Destroy(b->object());
         harness.Step();
       },
       true},
      {"children reordered", [&] { c->transform().SetSiblingIndex(0); }, true},
      {"the group's spacing", [&] { column->SetSpacing(12); }, true},
      {"the group switched off", [&] { column->SetEnabled(false); }, true},
      {"the pivot of a stretched element's parent",
       [&] {
         c->SetPivot({1, 1});
       },
       true},
      {"a nested element put elsewhere by hand",
       [&] {
         // Layout has to notice a position written directly to the transform; otherwise the whole
         // pass would move the icon back and the placements would differ.
         icon->transform().SetLocalPosition({7, 7, 0});
       },
       true},
      {"an element outside any group moves",
       [&] {
         free->SetAnchoredPosition({-50, 30});
       },
       true},
      {"an element outside any group grows, and its corner badge with it",
       [&] {
         free->SetSizeDelta({120, 40});
       },
       true},
      {"a layout group added", [&] { free->object().AddComponent<HorizontalLayoutGroup>(); }, true},
      {"a layout group destroyed",
       [&] {
         // An earlier case switched the column off. It is switched on and laid out first, so that
         // a working group is what gets destroyed.
         column->SetEnabled(true);
         ui().Prepare();
         Objects::Destroy(*column);
         harness.Step();
       },
       true},
      {"the screen size",
       [&] {
         ui().SetScreenSize({1024, 768});
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Taken before the change, so that a pass run inside the change counts as well.
    const std::uint64_t before = ui().layoutPasses();
    test.change();
    ui().Prepare();
    EXPECT_EQ(ui().layoutPasses() != before, test.laysOut);
    std::vector<Placement> placed, whole;
    Collect(canvas.object(), placed);
    // Lays out the whole tree in place, whatever the cache believes. An element that Prepare()
    // wrongly skipped moves now and differs from its entry in placed.
    LayoutTree(canvas.object());
    Collect(canvas.object(), whole);
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(placed.size(), whole.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].position, whole[i].position) << placed[i].object->name();
      EXPECT_EQ(placed[i].size, whole[i].size) << placed[i].object->name();
    }
    // Read after LayoutTree, so the check covers just the next Prepare(), which must not mistake
    // the whole pass for a change.
    const std::uint64_t settled = ui().layoutPasses();
    ui().Prepare();
    EXPECT_EQ(ui().layoutPasses(), settled) << "laid out again with nothing changed";
  }
}

}  // namespace
}  // namespace quarnel::ui
