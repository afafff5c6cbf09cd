#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "combat/boosters/SCRBoosterConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "meta/hud/DamageNumbers.h"
#include "meta/hud/HudIndicators.h"
#include "meta/hud/HudWidgets.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"
#include "tests/meta/HudSceneFixture.h"

namespace {

using quarnel::kMousePointer;
using quarnel::SceneObject;
using quarnel::Vector2;
using quarnel::Vector3;
using quarnel::render::Rect;
using EState = GameStateComponent::EState;

SceneObject* FindUnder(SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (SceneObject* found = FindUnder(root.child(i), name)) return found;
  return nullptr;
}

bool IsUnder(const SceneObject* object, const SceneObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

Vector2 Centre(const Rect& box) {
  return {box.x + box.width / 2, box.y + box.height / 2};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A stage of the shipped game with a sturdy hero, driven through the engine's input queue as the window
// delivers mouse, touch, keyboard and controller events.
class HudControls : public HudScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("PlayScene"));
    h.Step(90);
    Player()->ReplaceHealth(1e7f, 1e7f);
  }

  SceneObject& Hud(const std::string& name) {
    SceneObject* found = FindUnder(Canvas().object(), name);
    if (!found) throw quarnel::Error("the HUD has no " + name);
    return *found;
  }
  quarnel::ui::Canvas& Root() { return *Canvas().object().GetComponent<quarnel::ui::Canvas>(); }
  Rect Box(SceneObject& object) {
    Rect box;
    if (!quarnel::ui::ScreenBox(*object.GetComponent<quarnel::ui::RectTransform>(), &Root(), box))
      throw quarnel::Error(object.name() + " has no screen box");
    return box;
  }
  // How far a stick's knob can be seen from its base's centre: the rim plus half the knob.
  Rect StickReach(const std::string& stick) {
    const Rect base = Box(*FindUnder(Hud(stick), "Background"));
    const Rect knob = Box(*FindUnder(Hud(stick), "Handle"));
    const float reach = base.width / 2 + knob.width / 2;
    const Vector2 c = Centre(base);
    return {c.x - reach, c.y - reach, 2 * reach, 2 * reach};
  }
  quarnel::ui::CanvasGroup& Group(const std::string& name) {
    return *Hud(name).GetComponent<quarnel::ui::CanvasGroup>();
  }
  int Bullets() { return contexts().game->GetGroup(GameMatcher::Bullet()).count(); }
  Vector3 PlayerAt() { return Player()->position()->Value(); }
  EState State() { return contexts().game->gameState()->state; }
  void WaitForNoBullets() {
    for (int frame = 0; frame < 400 && Bullets() > 0; ++frame) h.Step();
    ASSERT_EQ(Bullets(), 0);
  }
  // A finger taps the middle of the field, where no control lies.
  void Touch() {
    const Vector2 middle{640, 560};
    h.PointerDown(3, middle);
    h.Step();
    h.PointerUp(3, middle);
    h.Step();
  }
};

// A point inside the movement stick's touch area (the lower left of the field) but away from its ring.
TEST_F(HudControls, TheMouseOnTheFieldFiresAFingerThereWalksAndAButtonKeepsItsPress) {
  const Rect area = Box(Hud("MoveStick"));
  const Vector2 field{area.x + area.width * 0.25f, area.y + area.height * 0.85f};
  ASSERT_FALSE(Overlap({field.x - 1, field.y - 1, 2, 2}, StickReach("MoveStick")));
  auto& wishes = *contexts().input;
  WaitForNoBullets();

  Vector3 start = PlayerAt();
  h.PointerDown(kMousePointer, field);
  h.Step(20);
  EXPECT_EQ(wishes.moveInput()->movement, (Vector2{0, 0})) << "the mouse does not walk the hero";
  EXPECT_LT(wishes.watchDirInput()->dir.x, 0) << "it aims towards the pointer, to the left";
  EXPECT_GT(Bullets(), 0) << "and fires";
  EXPECT_LT((PlayerAt() - start).magnitude(), 0.05f);
  h.PointerUp(kMousePointer, field);
  h.Step();
  WaitForNoBullets();

  // A finger pressed there and dragged right is the movement stick.
  start = PlayerAt();
  h.PointerDown(1, field);
  h.Step();
  h.PointerMove(1, field + Vector2{150, 0});
  h.Step(20);
  EXPECT_GT(wishes.moveInput()->movement.magnitude(), 0.9f);
  EXPECT_EQ(Bullets(), 0) << "the movement stick does not fire";
  EXPECT_GT((PlayerAt() - start).magnitude(), 0.3f) << "the hero walks";
  h.PointerUp(1, field + Vector2{150, 0});
  h.Step(2);
  EXPECT_EQ(wishes.moveInput()->movement, (Vector2{0, 0}));

  // The pause button keeps the mouse's press: no aim, no shot, and its click pauses.
  const Vector2 button = Centre(Box(Hud("PauseButton")));
  h.PointerDown(kMousePointer, button);
  h.Step(5);
  EXPECT_EQ(wishes.watchDirInput()->dir, (Vector2{0, 0}));
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(State(), EState::Game);
  h.PointerUp(kMousePointer, button);
  h.Step(2);
  EXPECT_EQ(State(), EState::Pause);
  ExpectNoErrors();
}

// The sticks' rings and the skill button show while touch is in use and hide after any other input; a
// hidden skill button lets the mouse through, a hidden stick still takes touches.
TEST_F(HudControls, TheTouchOverlayFollowsTheLastInputKind) {
  quarnel::Input& input = h.engine().input();
  struct Case {
    const char* what;
    std::function<void()> use;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"before any input", [] {}, false},
      {"a touch", [&] { Touch(); }, true},
      {"the mouse moved",
       [&] {
         input.QueueMouseMove({600, 500});
       },
       false},
      {"a touch again", [&] { Touch(); }, true},
      {"a key", [&] { h.TapKey(quarnel::Key::D); }, false},
      {"a touch once more", [&] { Touch(); }, true},
      {"a controller stick",
       [&] {
         input.QueueGamepadConnected(2);
         input.QueueGamepadAxis(2, quarnel::GamepadAxis::LeftX, 0.9f);
         h.Step();
         input.QueueGamepadAxis(2, quarnel::GamepadAxis::LeftX, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    c.use();
    h.Step(2);
    for (const char* part : {"MoveStick", "AimStick", "Ultimate"})
      EXPECT_EQ(Group(part).alpha(), c.shown ? 1.0f : 0.0f) << part << " after " << c.what;
    EXPECT_EQ(Group("Ultimate").blocksRaycasts(), c.shown) << c.what;
    EXPECT_TRUE(Group("MoveStick").blocksRaycasts()) << c.what;
  }
  ExpectNoErrors();
}

// The skill button clears both sticks' rings and their knobs' reach, and the weapon-found pop-up, out, clears
// the level caption, the boss bar and the sticks; on a wide and on a squarer screen.
TEST_F(HudControls, TheSkillButtonAndTheWeaponPopupCoverNeitherTheSticksNorTheCaption) {
  Canvas().ulti->object().SetActive(true);
  Hud("BossBar").SetActive(true);
  auto& popup = *Hud("LootEarn").GetComponent<quarnel::ui::RectTransform>();
  popup.SetAnchoredPosition({popup.anchoredPosition().x, 0});  // where it slides out to
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{1024, 768}, Vector2{2560, 1080}}) {
    quarnel::ui::UiSystem::Of(h.engine()).SetScreenSize(screen);
    h.Step();
    const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    const Rect skill = Box(Hud("Ultimate"));
    const Rect found = Box(Hud("LootEarn"));
    const Rect caption = Box(Hud("LevelField"));
    EXPECT_GT(found.y, 0) << size << ": the pop-up is on screen";
    for (const auto& [what, a, b] : std::vector<std::tuple<std::string, Rect, Rect>>{
             {"skill, aim stick", skill, StickReach("AimStick")},
             {"skill, movement stick", skill, StickReach("MoveStick")},
             {"pop-up, caption", found, caption},
             {"pop-up, boss bar", found, Box(Hud("BossBar"))},
             {"pop-up, aim stick", found, StickReach("AimStick")},
             {"pop-up, movement stick", found, StickReach("MoveStick")}})
      EXPECT_FALSE(Overlap(a, b)) << what << " at " << size;
  }
}

// Hits on one target in one frame (a boss under fire) each take a pooled number resting at a place of its
// own, so the numbers fan out around the target instead of stacking on one spot.
TEST_F(HudControls, NumbersOnOneTargetFanOutInsteadOfStacking) {
  GameEntity* player = Player();
  const std::size_t normal = Canvas().damageNumbers.size();
  const std::size_t crits = Canvas().critDamageValue.size();
  for (std::size_t i = 0; i < normal + crits; ++i) {
    GameEntity* hit = contexts().game->CreateEntity();
    hit->AddSetDamage(quarnel::ecs::EntityHandle<GameEntity>(player), 10);
    hit->isCritDamage(i >= normal);
  }
  h.Step();
  std::vector<Rect> boxes;
  for (const auto* pool : {&Canvas().damageNumbers, &Canvas().critDamageValue})
    for (GUIDamageValue* number : *pool)
      if (number->object().activeInHierarchy()) boxes.push_back(Box(*FindUnder(number->object(), "Back")));
  ASSERT_EQ(boxes.size(), normal + crits) << "every hit shows, none from a copy";
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "numbers " << i << " and " << j << " cover each other";
}

// Every graphic drawn after the pause window's backdrop belongs to the pause window, the touch overlay
// included.
class DrawOrder final : public quarnel::ui::CanvasVisitor {
 public:
  void Visit(quarnel::ui::Graphic& graphic, float alpha, bool) override {
    if (alpha > 0 && graphic.color().a > 0) drawn.push_back(&graphic.object());
  }
  void PushMask(const Rect&) override {}
  void PopMask() override {}
  std::vector<const SceneObject*> drawn;
};

TEST_F(HudControls, NothingOfTheHudDrawsAboveThePauseWindow) {
  Touch();
  h.PointerDown(1, Centre(Box(*FindUnder(Hud("MoveStick"), "Background"))));  // a knob held while pausing
  h.Step();
  contexts().game->ReplaceGameState(EState::Pause);
  h.Step(40);
  SceneObject& pause = Hud("PauseWindow");
  ASSERT_TRUE(pause.activeInHierarchy());
  DrawOrder order;
  quarnel::ui::WalkCanvas(Root(), order);
  std::size_t first = order.drawn.size();
  for (std::size_t i = 0; i < order.drawn.size() && first == order.drawn.size(); ++i)
    if (order.drawn[i] == &pause) first = i;
  ASSERT_LT(first, order.drawn.size()) << "the pause window draws its backdrop";
  for (std::size_t i = 0; i < first; ++i) EXPECT_FALSE(IsUnder(order.drawn[i], pause));
  for (std::size_t i = first; i < order.drawn.size(); ++i)
    EXPECT_TRUE(IsUnder(order.drawn[i], pause)) << order.drawn[i]->name() << " draws above the pause window";
  EXPECT_TRUE(std::find(order.drawn.begin(), order.drawn.end(), &Hud("Handle")) != order.drawn.end())
      << "the touch overlay is shown, below the window";
  Shot("hud-pause-touch");
  h.PointerUp(1, {0, 0});
  ExpectNoErrors();
}

// The HUD's booster row lists the run's boosters as they are chosen, one icon each with the booster's
// picture, copying its template once the authored icons are used up; the pause window lists them too.
TEST_F(HudControls, ChosenBoostersShowOnTheHudAndInThePauseWindow) {
  const auto& catalogue = SCRBoosterConfig::Instance().allBoosters;
  ASSERT_GE(catalogue.size(), 5u);
  auto& render = quarnel::render::RenderWorld::Of(h.engine());
  auto shown = [&](SceneObject& row) {
    std::vector<const quarnel::render::Texture2D*> sprites;
    for (std::size_t i = 0; i < row.childCount(); ++i)
      if (row.child(i).activeSelf())
        sprites.push_back(row.child(i).GetComponent<quarnel::ui::Image>()->sprite());
    return sprites;
  };
  auto expected = [&](int count) {
    std::vector<const quarnel::render::Texture2D*> sprites;
    for (int id = 0; id < count; ++id) sprites.push_back(render.loadTexture(catalogue[id].img).get());
    return sprites;
  };
  SceneObject& hudRow = Hud("BoosterIcons");
  ASSERT_FALSE(IsUnder(&hudRow, Hud("PauseWindow")));
  EXPECT_TRUE(shown(hudRow).empty());
  int chosen = 0;
  for (int total : {1, 4, 5}) {
    for (; chosen < total; ++chosen) contexts().totalGame->CreateEntity()->AddBoosterAdd(chosen);
    h.Step(3);
    EXPECT_EQ(shown(hudRow), expected(total)) << total << " boosters";
    if (total == 4) Shot("hud-boosters");
  }
  contexts().game->ReplaceGameState(EState::Pause);
  h.Step(40);
  SceneObject* pauseRow = FindUnder(Hud("PauseWindow"), "BoosterIcons");
  ASSERT_NE(pauseRow, nullptr);
  EXPECT_EQ(shown(*pauseRow), expected(5));
  ExpectNoErrors();
}

}  // namespace
