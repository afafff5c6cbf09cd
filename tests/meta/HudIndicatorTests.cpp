/*
 * Tests the HUD's moving indicators on small hand-built scenes: damage numbers, the enemy health
 * bar, the booster icons and the weapon-found pop-up. A damage request becomes a number taken from
 * a pool on the canvas, with a follow record that keeps it over its character, and the number
 * hides itself when its animation ends. The fixtures build the objects first, then start the trees
 * or activate the row. They fix the frame length, so a count of steps stands for an exact stretch
 * of game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/SCRBoosterConfig.h"
#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/DamageNumbers.h"
#include "meta/hud/HUDPopup.h"
#include "meta/hud/HudIndicators.h"
#include "meta/hud/HudSystems.h"
#include "meta/hud/RegisterHud.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Curve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/SystemTree.h"
#include "runtime/view/EngineView.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/FixtureContent.h"

using quarnel::Objects;
using quarnel::SceneObject;
using quarnel::Vector2;
using quarnel::Vector3;

namespace {

TEST(DamageShown, StaysWithinTwentyPercentBelowAndAboveAndNeverUnderOne) {
  struct Case {
    float damage;
    int lowest, highest;
  };
  // a = trunc(0.2 d), shown = max(d + r, 1) with r in [-a, a): the top of the range is d + a - 1.
  for (const Case c : {Case{10, 8, 11}, Case{4, 4, 4}, Case{5, 4, 5}, Case{1, 1, 1}, Case{0, 1, 1},
                       Case{-3, 1, 1}, Case{100, 80, 119}, Case{12.9f, 10, 13}}) {
    // Each case starts from the same seed, which makes the run repeatable. The checks need both
    // ends of the range to be drawn, and the widest case has 40 values for 400 draws.
    quarnel::Random random(7);
    int lowest = 1 << 30, highest = -(1 << 30);
    for (int i = 0; i < 400; ++i) {
      const int shown = DamageShown(c.damage, random);
      lowest = std::min(lowest, shown);
      highest = std::max(highest, shown);
    }
    EXPECT_EQ(lowest, c.lowest) << c.damage;
    EXPECT_EQ(highest, c.highest) << c.damage;
  }
}

// The result is (viewport - 0.5) * size on each axis, so (0.25, 0.75) gives -0.25 * 1280 = -320
// and 0.25 * 720 = 180. Points off the screen are not clamped, and the depth in z has no effect.
TEST(ViewportToCanvasCentred, MeasuresFromTheCanvasCentre) {
  struct Case {
    Vector3 viewport;
    Vector2 anchored;
  };
  const Vector2 canvas{1280, 720};
  for (const Case& c :
       {Case{{0.5f, 0.5f, 3}, {0, 0}}, Case{{0, 0, 3}, {-640, -360}}, Case{{1, 1, 3}, {640, 360}},
        Case{{0.25f, 0.75f, 9}, {-320, 180}}, Case{{1.5f, -0.5f, 3}, {1280, -720}}}) {
    const Vector2 got = ViewportToCanvasCentred(c.viewport, canvas);
    EXPECT_FLOAT_EQ(got.x, c.anchored.x) << c.viewport.x << "," << c.viewport.y;
    EXPECT_FLOAT_EQ(got.y, c.anchored.y) << c.viewport.x << "," << c.viewport.y;
  }
}

// A HUD canvas of 1280x720 with two damage-number pools, a play camera looking straight down at the
// origin and the two damage-number systems of the HUD tree.
class DamageNumberTest : public MetaFixture {
 protected:
  // The canvas, its pools and the camera must stand before RunTrees, because the HUD makes its
  // ready copies when it starts.
  void SetUp() override {
    RegisterHud(GameRegistry::global());  // pooled copies keep their behaviours
    SceneObject& root = Objects::Create("HudCanvas");
    auto& rect = root.AddComponent<quarnel::ui::RectTransform>();
    rect.SetSizeWithCurrentAnchors(quarnel::ui::Axis::Horizontal, 1280);
    rect.SetSizeWithCurrentAnchors(quarnel::ui::Axis::Vertical, 720);
    canvas = &root.AddComponent<CanvasObj>();
    pool = &Objects::Create("Numbers", &root.transform());
    canvas->damageNumbers = {Number("Normal0"), Number("Normal1")};
    canvas->critDamageValue = {Number("Crit0")};
    // The counts are copied here, so a derived fixture has to set them before it calls this SetUp.
    canvas->readyDamageNumbers = readyNumbers;
    canvas->readyCritDamageValues = readyCrits;
    ui().ReplaceCanvas(canvas);

    SceneObject& eye = Objects::Create("Main Camera");
    eye.transform().SetPosition({0, 20, 0});
    eye.transform().SetRotation(quarnel::Quaternion::Euler(90, 0, 0));
    auto& camera = eye.AddComponent<quarnel::render::CameraComponent>();
    // The orthographic size is half the view's height, so the camera sees 20 world units from top
    // to bottom.
    camera.orthographic = true;
    camera.orthographicSize = 10;
    GameEntity* cameraEntity = contexts().game->CreateEntity();
    cameraEntity->AddCamera(&camera);
    // This component marks the play camera; one test destroys the entity that carries it to take
    // the camera away.
    cameraEntity->AddCameraFollow(10, 0);

    hud->Add(std::make_shared<DamageTextSystem>(contexts()));
    hud->Add(std::make_shared<UiFollowTransformSystem>(contexts()));
    scene->Add(hud);
    // Added beside the HUD tree and after it, since it switches that tree's reactive systems off
    // and on. A state change is therefore noticed after the HUD's pass, and takes effect from the
    // next frame.
    scene->Add(std::make_shared<HudDeactivateSystem>(
        *contexts().game, [this] { hud->DeactivateReactiveSystems(); },
        [this] { hud->ActivateReactiveSystems(); }));
    RunTrees();
    // With 0.05 s a frame, Step(20) is one second, just longer than a number's animation.
    h.SetFrameDelta(0.05);
    Step();
  }
  // The time scale is global, so it is put back even when a test that stopped the game fails half
  // way.
  void TearDown() override { quarnel::Time::SetTimeScale(1); }

  // Builds three levels so that the motions do not disturb one another: the root follows the
  // character, Move drifts and fades, and Text carries the pop in its scale. The object is made
  // inactive first, because an inactive number is what the pool counts as free. Move's y of 90 is
  // the authored place to which an animation returns.
  GUIDamageValue* Number(const char* name) {
    SceneObject& o = Objects::Create(name, &pool->transform());
    o.SetActive(false);
    auto& number = o.AddComponent<GUIDamageValue>();
    number.currentRt = &o.AddComponent<quarnel::ui::RectTransform>();
    SceneObject& move = Objects::Create("Move", &o.transform());
    move.AddComponent<quarnel::ui::RectTransform>().SetAnchoredPosition({0, 90});
    number.rectMove = &move.AddComponent<quarnel::ui::CanvasGroup>();
    SceneObject& text = Objects::Create("Text", &move.transform());
    text.AddComponent<quarnel::ui::RectTransform>();
    number.textContainer = &text.AddComponent<quarnel::ui::Label>();
    return &number;
  }

  GameEntity* Character(Vector3 position) {
    SceneObject& o = Objects::Create("Character");
    o.transform().SetPosition(position);
    GameEntity* character = contexts().game->CreateEntity();
    character->AddView(&o.AddComponent<EngineView>());
    return character;
  }
  // Each hit is an entity of its own, so several hits on one target in a frame do not overwrite
  // each other. The request is returned so that a test can withdraw it before the HUD runs.
  GameEntity* Hit(GameEntity* target, int damage, bool crit = false) {
    GameEntity* request = contexts().game->CreateEntity();
    request->AddSetDamage(quarnel::ecs::EntityHandle<GameEntity>(target), damage);
    request->isCritDamage(crit);
    return request;
  }
  // Gives one entry per pooled number in pool order, with "-" for a hidden one, so a comparison
  // checks the text, the visibility and the slot at once.
  std::vector<std::string> Shown(const std::vector<GUIDamageValue*>& numbers) {
    std::vector<std::string> texts;
    for (GUIDamageValue* n : numbers)
      texts.push_back(n->object().activeSelf() ? n->textContainer->text() : "-");
    return texts;
  }
  int Follows() { return contexts().game->GetGroup(GameMatcher::UiFollowTransform()).count(); }

  // The numbers under the pool's parent that are in neither pool: the ready copies not yet taken.
  std::vector<GUIDamageValue*> Unpooled() {
    std::vector<GUIDamageValue*> found;
    for (std::size_t i = 0; i < pool->transform().childCount(); ++i) {
      auto* number = pool->transform().GetChild(i).object().GetComponent<GUIDamageValue>();
      const auto in = [number](const std::vector<GUIDamageValue*>& list) {
        return std::find(list.begin(), list.end(), number) != list.end();
      };
      // Children without a number component are skipped; of the rest, those missing from both
      // pools are the waiting copies.
      if (number && !in(canvas->damageNumbers) && !in(canvas->critDamageValue)) found.push_back(number);
    }
    return found;
  }

  // Zero by default, so a full pool in the base fixture has to make a new copy.
  int readyNumbers = 0, readyCrits = 0;
  std::shared_ptr<SystemTree> hud = std::make_shared<SystemTree>("HUD");
  CanvasObj* canvas = nullptr;
  SceneObject* pool = nullptr;
};

TEST_F(DamageNumberTest, EachHitTakesAFreeNumberOfItsKindAndAFullPoolGrowsByACopyOfItsFirst) {
  GameEntity* enemy = Character({0, 0, 0});
  // Below 5 the jitter is zero, so each number shows its own hit.
  Hit(enemy, 1);
  Hit(enemy, 3, true);
  Hit(enemy, 2);
  Step();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Shown(canvas->critDamageValue), (std::vector<std::string>{"3"}));
  // Three hits have three follow records, normal and critical alike.
  EXPECT_EQ(Follows(), 3);
  // The record lives for 1.3 s, longer than the number's own animation, so the number does not
  // lose its place while it can still be seen.
  for (GameEntity* e : contexts().game->GetGroup(GameMatcher::UiFollowTransform()).GetEntities())
    EXPECT_FLOAT_EQ(e->lifeTime()->time, 1.3f);

  // Both authored normal numbers are still showing, so this hit finds none free and the pool grows
  // from 2 to 3, with the copy at the back.
  Hit(enemy, 4);
  Step();
  ASSERT_EQ(canvas->damageNumbers.size(), 3u);
  GUIDamageValue* copy = canvas->damageNumbers.back();
  EXPECT_NE(copy, canvas->damageNumbers[0]);
  EXPECT_EQ(copy->object().parent(), pool);
  EXPECT_EQ(copy->textContainer->text(), "4");
  // A copy sharing the template's label would write its text over the first number's.
  EXPECT_NE(copy->textContainer, canvas->damageNumbers[0]->textContainer) << "the copy has its own label";

  // After 0.95 s of game time every number has hidden itself; the first is used again first.
  Step(20);
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_EQ(Shown(canvas->critDamageValue), (std::vector<std::string>{"-"}));
  // A hidden number is reused before the pool grows: the hit goes to slot 0 and the size stays at
  // 3.
  Hit(enemy, 2);
  Step();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"2", "-", "-"}));
  EXPECT_EQ(canvas->damageNumbers.size(), 3u);
}

// The HUD canvas asks for two ready normal numbers and one ready critical one.
class ReadyDamageNumberTest : public DamageNumberTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which hands the counts to the canvas and starts the HUD.
    readyNumbers = 2;
    readyCrits = 1;
    DamageNumberTest::SetUp();
  }
};

TEST_F(ReadyDamageNumberTest, ReadyCopiesWaitHiddenAndJoinAFullPoolBeforeAnyNewCopy) {
  const std::vector<GUIDamageValue*> ready = Unpooled();
  ASSERT_EQ(ready.size(), 3u) << "made when the HUD starts, outside the pools";
  EXPECT_EQ(canvas->damageNumbers.size(), 2u);
  EXPECT_EQ(canvas->critDamageValue.size(), 1u);
  for (GUIDamageValue* number : ready) {
    EXPECT_FALSE(number->object().activeSelf());
    EXPECT_NE(number->textContainer, canvas->damageNumbers[0]->textContainer) << "a copy has its own label";
  }

  GameEntity* enemy = Character({0, 0, 0});
  // Five normal hits use the two authored numbers, then the two ready copies, then one new copy.
  // The two critical hits use the authored one and its single ready copy. Damage stays below 5 to
  // keep the texts free of jitter.
  for (int damage : {1, 2, 3, 4, 2}) Hit(enemy, damage);
  Hit(enemy, 3, true);
  Hit(enemy, 4, true);
  Step();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"1", "2", "3", "4", "2"}));
  EXPECT_EQ(Shown(canvas->critDamageValue), (std::vector<std::string>{"3", "4"}));
  const auto isReady = [&](GUIDamageValue* number) {
    return std::find(ready.begin(), ready.end(), number) != ready.end();
  };
  // Ready copies are appended as they are taken, so they hold slots 2 and 3 of the normal pool and
  // slot 1 of the critical one.
  EXPECT_TRUE(isReady(canvas->damageNumbers[2]) && isReady(canvas->damageNumbers[3]));
  EXPECT_TRUE(isReady(canvas->critDamageValue[1]));
  EXPECT_FALSE(isReady(canvas->damageNumbers[4])) << "made during the fight once the ready ones were used";
  EXPECT_TRUE(Unpooled().empty());

  // A ready copy plays the whole animation from its first's authored place and frees itself.
  auto* move = canvas->damageNumbers[2]->rectMove->GetComponent<quarnel::ui::RectTransform>();
  EXPECT_NEAR(move->anchoredPosition().y, 90, 1e-3);
  Step(20);
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
  EXPECT_FLOAT_EQ(canvas->damageNumbers[2]->rectMove->alpha(), 1);
}

// Taking and showing a ready copy makes nothing on the heap: the copy, its animation and its room in the
// pool were made ahead.
TEST_F(DamageNumberTest, AReadyCopyIsTakenAndShownWithoutAllocating) {
  std::vector<GUIDamageValue*> ready;
  // The base fixture asks for no ready copies, so these two are the only ones and the count can be
  // followed exactly.
  MakeReadyDamageValues(canvas->damageNumbers, 2, ready);
  ASSERT_EQ(ready.size(), 2u);
  // Showing both authored numbers leaves none free, which forces the calls below to draw on the
  // ready list.
  for (GUIDamageValue* number : canvas->damageNumbers) number->object().SetActive(true);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  // Each copy is activated before the next call. Left inactive, it would count as free and be
  // returned a second time, and the second ready copy would stay unused. Growing the pool from 2
  // to 4 must also fit in room reserved earlier, or the vector would allocate.
  for (int i = 0; i < 2; ++i) FreeDamageValue(canvas->damageNumbers, ready).object().SetActive(true);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(canvas->damageNumbers.size(), 4u);
  EXPECT_TRUE(ready.empty());
}

TEST_F(DamageNumberTest, ReadyCopiesOfAnEmptyPoolAreAnAuthoredFault) {
  std::vector<GUIDamageValue*> empty, ready;
  // A copy needs a first number as its template, so an empty pool with a count above zero throws.
  EXPECT_THROW(MakeReadyDamageValues(empty, 1, ready), quarnel::Error);
  MakeReadyDamageValues(empty, 0, ready);
  EXPECT_TRUE(ready.empty()) << "no ready copies asked, no template needed";
}

TEST_F(DamageNumberTest, ARequestDroppedOrDestroyedBeforeTheHudPassShowsNothing) {
  GameEntity* enemy = Character({0, 0, 0});
  // Covers two ways for a request to lapse before the pass: here the entity lives on without its
  // damage, and below the entity itself is gone. Neither may take a number or leave a follow
  // record.
  Hit(enemy, 3)->RemoveSetDamage();
  Hit(enemy, 3)->Destroy();
  Step();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(Follows(), 0);
}

TEST_F(DamageNumberTest, TheNumberPopsDriftsAndFadesOnGameTimeAndStandsWhileTheGameIsStopped) {
  // The sideways drift is random, so a fixed seed makes the positions repeatable.
  quarnel::Random::global().Seed(3);
  GameEntity* enemy = Character({0, 0, 0});
  Hit(enemy, 3);
  Step();
  GUIDamageValue& number = *canvas->damageNumbers[0];
  auto* label = number.textContainer->GetComponent<quarnel::ui::RectTransform>();
  auto* move = number.rectMove->GetComponent<quarnel::ui::RectTransform>();
  // Two frames of 0.05 s have passed since the hit, counting the one that showed the number.
  Step();  // 0.1 s: the pop has shrunk to 0.7
  EXPECT_NEAR(label->localScale().x, 0.7f, 1e-3);
  EXPECT_FLOAT_EQ(number.rectMove->alpha(), 1);

  quarnel::Time::SetTimeScale(0);
  const Vector2 held = move->anchoredPosition();
  // 40 frames would be 2 s of running time, more than twice the animation, so a number driven by
  // real time would be gone by now.
  Step(40);
  EXPECT_TRUE(number.object().activeSelf());
  EXPECT_EQ(move->anchoredPosition().y, held.y);

  quarnel::Time::SetTimeScale(1);
  // 14 * 0.05 = 0.7 s on top of the 0.1 s before the stop; the stopped frames add nothing.
  Step(14);  // 0.8 s: the drift is nearly done
  EXPECT_LT(number.rectMove->alpha(), 0.2f);
  // The number sinks from its authored 90 by more than 15, and strays at most 20 to either side.
  EXPECT_LT(move->anchoredPosition().y, 90 - 15);
  EXPECT_LE(std::abs(move->anchoredPosition().x), 20);
  EXPECT_TRUE(number.object().activeSelf());
  // Three more frames bring the total to 0.95 s, where the number hides itself.
  Step(3);
  EXPECT_FALSE(number.object().activeSelf());
  EXPECT_FLOAT_EQ(number.rectMove->alpha(), 1) << "hidden numbers are reset for their next showing";

  // Shown again, it starts from its authored place and plays the whole animation once more.
  Hit(enemy, 3);
  Step();
  EXPECT_NEAR(move->anchoredPosition().y, 90, 1e-3);
  EXPECT_GT(label->localScale().x, 0.85f) << "the pop starts again from 1.5";
  // With the frame that showed it, this makes 20 frames or 1 s, past the end of the second
  // animation.
  Step(19);
  EXPECT_FALSE(number.object().activeSelf());
}

TEST_F(DamageNumberTest, TheNumberRidesOverItsCharacterUntilItsRecordEnds) {
  GameEntity* centre = Character({0, 0, 0});
  GameEntity* right = Character({5, 0, 0});
  Hit(centre, 2);
  Hit(right, 2);
  Step();
  auto* onCentre = canvas->damageNumbers[0]->currentRt;
  auto* onRight = canvas->damageNumbers[1]->currentRt;
  EXPECT_NEAR(onCentre->anchoredPosition().x, 0, 1e-2);
  EXPECT_NEAR(onCentre->anchoredPosition().y, 0, 1e-2);
  // The view is 20 units high, so on a 16:9 screen it is about 35.6 wide, and 5 units to the right
  // come to about 180 canvas pixels. The loose bound of 100 leaves room for other screen shapes.
  EXPECT_GT(onRight->anchoredPosition().x, 100) << "right of the centre on screen";

  // The character walks; the number follows it in the next pass.
  centre->view()->view->Go()->transform().SetPosition({-5, 0, 0});
  Step();
  // The characters now stand at -5 and 5, equally far from the camera's axis, so the two offsets
  // must mirror each other whatever the screen's shape.
  EXPECT_NEAR(onCentre->anchoredPosition().x, -onRight->anchoredPosition().x, 1e-2);
}

TEST_F(DamageNumberTest, WithoutAPlayCameraFollowersStandAndAHitIsAnError) {
  GameEntity* enemy = Character({0, 0, 0});
  Hit(enemy, 2);
  Step();
  auto* rect = canvas->damageNumbers[0]->currentRt;
  const Vector2 placed = rect->anchoredPosition();
  // Destroys the play camera's entity after the number was placed. The follower must then keep its
  // last position although its character moves.
  contexts().game->GetGroup(GameMatcher::CameraFollow()).GetSingleEntity()->Destroy();
  enemy->view()->view->Go()->transform().SetPosition({6, 0, 6});
  Step();
  EXPECT_EQ(rect->anchoredPosition().x, placed.x);
  EXPECT_EQ(rect->anchoredPosition().y, placed.y);

  // This system is made before the hit and run by hand outside the trees, so its exception reaches
  // the check directly.
  DamageTextSystem system(contexts());
  Hit(enemy, 2);
  EXPECT_THROW(system.Execute(), quarnel::Error);
}

TEST_F(DamageNumberTest, NoNumbersAppearWhileTheRunIsFinishingAndTheyResumeAfterTheNextState) {
  GameEntity* enemy = Character({0, 0, 0});
  contexts().game->ReplaceGameState(GameStateComponent::EState::Finishing);
  // The state needs a frame of its own before the hit, since the system that switches the HUD off
  // runs after the HUD in the same frame.
  Step();
  Hit(enemy, 2);
  Step();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"-", "-"}));
  contexts().game->ReplaceGameState(GameStateComponent::EState::Revive);
  Step();
  Hit(enemy, 2);
  Step();
  // One number shows, not two: the hit made while the run was finishing is dropped, not held back
  // until the systems resume.
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"2", "-"}));
}

TEST_F(DamageNumberTest, TearingDownHidesEveryNumber) {
  GameEntity* enemy = Character({0, 0, 0});
  Hit(enemy, 1);
  Hit(enemy, 1, true);
  Step();
  // A fresh system has shown nothing itself, so this also proves that tearing down hides whatever
  // is in the canvas's pools, without relying on a memory of what was shown.
  DamageTextSystem(contexts()).TearDown();
  EXPECT_EQ(Shown(canvas->damageNumbers), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(Shown(canvas->critDamageValue), (std::vector<std::string>{"-"}));
}

// Builds a bar from two images: the fill, which jumps to the new health, and the trail, which
// follows later. At 0.1 s a frame, the half-second wait is five steps. The time scale is restored
// afterwards because one test stops the game.
class EnemyBarTest : public MetaFixture {
 protected:
  void SetUp() override {
    RunTrees();
    SceneObject& o = Objects::Create("HealthEnemy");
    bar = &o.AddComponent<GUIHealthEnemyBar>();
    bar->image = &Objects::Create("Fill", &o.transform()).AddComponent<quarnel::ui::Image>();
    bar->lerpImage = &Objects::Create("Trail", &o.transform()).AddComponent<quarnel::ui::Image>();
    h.SetFrameDelta(0.1);
    Step();
  }
  void TearDown() override { quarnel::Time::SetTimeScale(1); }
  GUIHealthEnemyBar* bar = nullptr;
};

TEST_F(EnemyBarTest, TheFillDropsAtOnceAndTheTrailWaitsHalfASecondThenDrains) {
  bar->OnHealth(nullptr, 60, 100);
  EXPECT_FLOAT_EQ(bar->image->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 1);
  Step(5);  // the wait
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 1);
  // Seven steps are 0.7 s, so the drain has run for 0.2 s and the trail lies somewhere between 1
  // and 0.6.
  Step(2);
  const float draining = bar->lerpImage->fillAmount();
  EXPECT_LT(draining, 1);
  EXPECT_GT(draining, 0.6f);
  // At 1.1 s after the hit the drain has ended and the trail meets the fill.
  Step(4);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 0.6f);
}

TEST_F(EnemyBarTest, AHitDuringTheDrainRestartsTheWaitFromWhereTheTrailIs) {
  bar->OnHealth(nullptr, 50, 100);
  Step(7);  // 0.2 s into the drain
  // Kept to show that the second hit neither resets the trail to full nor lets it snap to the
  // fill.
  const float reached = bar->lerpImage->fillAmount();
  ASSERT_LT(reached, 1);
  ASSERT_GT(reached, 0.5f);
  bar->OnHealth(nullptr, 20, 100);
  EXPECT_FLOAT_EQ(bar->image->fillAmount(), 0.2f);
  // 0.4 s is still inside the new wait. Had the old wait or drain gone on, the trail would have
  // moved by now.
  Step(4);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), reached) << "no jump, and it waits again";
  Step(7);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 0.2f);

  // Game time stopped: the trail waits with it.
  quarnel::Time::SetTimeScale(0);
  bar->OnHealth(nullptr, 0, 100);
  // 20 frames would be 2 s of running time, enough for both wait and drain, so the trail can hold
  // only because game time has stopped.
  Step(20);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 0.2f);
  quarnel::Time::SetTimeScale(1);
  Step(11);
  EXPECT_FLOAT_EQ(bar->lerpImage->fillAmount(), 0);
  // A maximum of zero must not be divided by; the bar shows 0 in its place.
  bar->OnHealth(nullptr, 5, 0);
  EXPECT_FLOAT_EQ(bar->image->fillAmount(), 0) << "an unset maximum shows empty";
}

// Builds a hidden row with two authored icons and a catalogue of four boosters, so valid ids run
// from 0 to 3. The row lists the run's boosters when it is activated, which is why it is made
// inactive before its component and icons are added.
class BoosterIconsTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  void SetUp() override {
    RegisterHud(GameRegistry::global());
    auto config = std::make_shared<SCRBoosterConfig>();
    config->allBoosters.resize(4);
    content.Put(config);
    row = &Objects::Create("Row");
    row->SetActive(false);
    icons = &row->AddComponent<HUDBoosterIcons>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& o = Objects::Create("Icon" + std::to_string(i), &row->transform());
      o.SetActive(false);
      auto& icon = o.AddComponent<HUDIcon>();
      icon.img = &o.AddComponent<quarnel::ui::Image>();
      icons->freeIcons.push_back(&icon);
    }
  }
  int Shown() {
    int shown = 0;
    for (HUDIcon* icon : icons->freeIcons) shown += icon->object().activeSelf();
    return shown;
  }
  void AddBooster(int id) { contexts().totalGame->CreateEntity()->AddBooster(id); }

  SceneObject* row = nullptr;
  HUDBoosterIcons* icons = nullptr;
};

TEST_F(BoosterIconsTest, ListsTheRunsBoostersEachTimeItIsShownGrowingOnlyWhenEveryIconIsUsed) {
  row->SetActive(true);
  EXPECT_EQ(Shown(), 0);
  row->SetActive(false);
  // Three boosters against two icons make the row grow by exactly one copy, placed under the same
  // row and with an image of its own.
  for (int id : {2, 0, 3}) AddBooster(id);
  row->SetActive(true);
  EXPECT_EQ(Shown(), 3);
  ASSERT_EQ(icons->freeIcons.size(), 3u);
  EXPECT_EQ(icons->freeIcons[2]->object().parent(), row);
  EXPECT_NE(icons->freeIcons[2]->img, icons->freeIcons[0]->img);

  // Hidden, every icon goes; shown again, the same icons serve.
  row->SetActive(false);
  EXPECT_EQ(Shown(), 0);
  // The boosters are listed afresh on this showing; a row that did not reuse its icons would end
  // with more than three.
  row->SetActive(true);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(icons->freeIcons.size(), 3u);
}

TEST_F(BoosterIconsTest, ABoosterOutsideTheCatalogueIsAnError) {
  AddBooster(9);
  row->SetActive(true);
  bool reported = false;
  // The fault arises while the row is being activated and ends up in the log, so the test looks
  // for the message there and does not expect a throw.
  for (const auto& m : h.log())
    reported |= m.message.find("booster 9 is not in the booster catalogue") != std::string::npos;
  EXPECT_TRUE(reported);
}

class LootEarnTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  void SetUp() override {
    // The weapon catalogue has to be in place before Init, which looks the weapon up by its id.
    content.Put(RuleCatalogue());
    SceneObject& o = Objects::Create("LootEarn");
    o.AddComponent<quarnel::ui::RectTransform>().SetAnchoredPosition({0, 170});
    loot = &o.AddComponent<HUDLootEarn>();
    loot->imgWeapon = &Objects::Create("Weapon", &o.transform()).AddComponent<quarnel::ui::Image>();
    loot->imgHighlight = &Objects::Create("Highlight", &o.transform()).AddComponent<quarnel::ui::Image>();
    // One colour for each of the three rarities. Green and blue alone tell them apart, as (0, 0),
    // (1, 0) and (0, 1), so the test compares just those two channels.
    loot->rarities = {quarnel::Color{1, 0, 0, 1}, quarnel::Color{0, 1, 0, 1}, quarnel::Color{0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) loot->go[i] = &Objects::Create("Rarity" + std::to_string(i), &o.transform());
    h.SetFrameDelta(0.1);
    Step();
  }
  HUDLootEarn* loot = nullptr;
};

TEST_F(LootEarnTest, ShowsTheWeaponsRarityColourAndOnlyItsRarityMarker) {
  // In these ids the remainder by 100 is the rarity: 101 gives 1, 2 gives 2 and 100 gives 0. No
  // frame passes between the calls, so each Init must take over from a pop-up still moving and
  // clear the previous marker.
  for (int id : {101, 2, 100}) {
    SCOPED_TRACE(id);
    const int rarity = id % 100;
    loot->Init(id);
    EXPECT_TRUE(loot->Moving());
    EXPECT_EQ(loot->imgHighlight->color().g, loot->rarities[rarity].g);
    EXPECT_EQ(loot->imgHighlight->color().b, loot->rarities[rarity].b);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loot->go[i]->activeSelf(), i == rarity);
  }
  // 27 steps are 2.7 s, by which time the whole movement begun by the last Init is over.
  Step(27);
  EXPECT_FALSE(loot->Moving());
  // Id 55 is not in the catalogue, and this direct call lets the exception through to the test.
  EXPECT_THROW(loot->Init(55), quarnel::Error);
}

}  // namespace
