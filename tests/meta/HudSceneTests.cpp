/*
 * Plays the shipped PlayScene from start to result and checks what the HUD shows, first through
 * its objects and then through pictures. The first test is one continuous run, where hits, the
 * woken arena and the rewards build on the state left by the step before. The second reloads the
 * scene for every window and language, so those cases start afresh. The third inspects the minimap
 * camera and the texture it shares with the HUD, then samples the pixels. Changes are made on the
 * contexts, and the frames stepped afterwards let the game's systems turn them into visible
 * widgets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RegisterLevels.h"
#include "meta/RegisterMeta.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/DamageNumbers.h"
#include "meta/hud/HudIndicators.h"
#include "meta/hud/HudWidgets.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/windows/GUIWindowBase.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/meta/HudSceneFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

TEST_F(HudScene, NumbersFloatOverHitCharactersEnemyBarsTrailAndTheRunEndsInTheResultWithItsWeapons) {
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  // Ninety frames let the stage build up before the player is looked for; Player throws if there
  // is none yet.
  h.Step(90);
  GameEntity* player = Player();
  // Two hits on the player, one critical: their numbers float over the hero.
  for (bool crit : {false, true}) {
    GameEntity* hit = contexts().game->CreateEntity();
    // The amounts differ so that each text can be traced to its hit: the plain one must read 2 and
    // the critical one 1, each in its own list.
    hit->AddSetDamage(quarnel::ecs::EntityHandle<GameEntity>(player), crit ? 1 : 2);
    hit->isCritDamage(crit);
  }
  h.Step(4);
  CanvasObj& canvas = Canvas();
  ASSERT_FALSE(canvas.damageNumbers.empty());
  ASSERT_FALSE(canvas.critDamageValue.empty());
  EXPECT_TRUE(canvas.damageNumbers[0]->object().activeInHierarchy());
  EXPECT_EQ(canvas.damageNumbers[0]->textContainer->text(), "2");
  EXPECT_TRUE(canvas.critDamageValue[0]->object().activeInHierarchy());
  EXPECT_EQ(canvas.critDamageValue[0]->textContainer->text(), "1");
  Shot("hud-stage");

  // Into the first arena: its enemies wake; hits bring their bars down, the trailing fill behind.
  player->ReplaceHealth(1e7f, 1e7f);
  // Arena and spawner are both required, because the spawner's object supplies the place to move
  // to below.
  auto& arenas = contexts().game->GetGroup(quarnel::ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  ASSERT_GT(arenas.count(), 0);
  GameEntity* arena = arenas.GetEntities().begin()[0];
  const quarnel::Vector3 centre =
      arena->spawner()->spawner->object().transform().position() + quarnel::Vector3{0, 1, 0};
  // The view is moved directly and the position component as well, when there is one, so the two
  // agree about where the player stands.
  player->view()->view->Position(centre);
  if (player->hasPosition()) player->ReplacePosition(centre);
  // Waking takes an unknown number of frames, so the loop stops as soon as the arena is active and
  // gives up after 60; the assertion below catches the latter.
  for (int frame = 0; frame < 60 && !arena->isArenaActivated(); ++frame) h.Step();
  ASSERT_TRUE(arena->isArenaActivated());
  h.Step(40);
  // The arena lists its enemies by id, not by entity, so each id is matched against the entities
  // that carry one. Those without health or already dead are passed over.
  for (int id : *arena->arena()->enemies)
    for (GameEntity* e : contexts().game->GetGroup(GameMatcher::Id()).GetEntities())
      if (e->id()->value == id && e->hasHealth() && !e->hasDead()) {
        GameEntity* hit = contexts().game->CreateEntity();
        // A hit of 40 percent of the maximum is large enough to see: a maximum of 50 gives a hit
        // of 20. The cast drops any fraction.
        hit->AddSetDamage(quarnel::ecs::EntityHandle<GameEntity>(e),
                          static_cast<int>(e->health()->maxValue * 0.4f));
      }
  h.Step(12);
  // Counts bars that are visibly down and whose second fill is still longer than the first. The
  // check has to come while that second fill is catching up, hence the short wait of 12 frames.
  int trailing = 0;
  for (GUIHealthEnemyBar* bar : quarnel::Objects::FindAllOfType<GUIHealthEnemyBar>())
    trailing += bar->image->fillAmount() < 0.99f && bar->lerpImage->fillAmount() > bar->image->fillAmount();
  EXPECT_GT(trailing, 0) << "hit enemies show the lost health behind their fill";
  // Each bar on the screen where its fill ends, and the hero's own.
  std::vector<quarnel::testing::ImageProbe> bars;
  for (GUIHealthEnemyBar* bar : quarnel::Objects::FindAllOfType<GUIHealthEnemyBar>()) {
    const quarnel::testing::PixelBox box = ScreenPixels(bar->image->object(), 720);
    // Enemies near the border may have bars partly outside the picture, which cannot be compared
    // there; a box at x 1250 with width 60 ends at 1310 and is left out.
    if (box.x >= 0 && box.y >= 0 && box.x + box.width <= 1280 && box.y + box.height <= 720)
      bars.push_back(quarnel::testing::ImageProbe::Exact("an enemy's health bar", box));
  }
  ASSERT_GT(bars.size(), 0u) << "the woken enemies' bars are in sight";
  ASSERT_NE(canvas.healthBar, nullptr);
  bars.push_back(quarnel::testing::ImageProbe::Exact("the hero's health bar",
                                                     ScreenPixels(canvas.healthBar->object(), 720)));
  Shot("hud-arena", bars);

  // Two weapons found in the run, then the run ends: the result lists them.
  auto weapons = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  for (int key : {0, 1}) {
    SaveControllerRecords::WeaponObj w;
    w.primaryId = key;
    weapons->push_back(w);
  }
  TotalGameContext& run = *contexts().totalGame;
  // The rewards are in place before the run is marked finished, since the result window reads them
  // when it opens.
  run.ReplaceAllRewards(37, 2, weapons);
  h.Step(30);
  contexts().game->isFinishGame(true);
  h.Step(240);  // the reveal runs 2.8 s of real time
  auto* result = canvas.finishWindow;
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->object().activeInHierarchy());
  auto* list = quarnel::Objects::FindOfType<GUIInventoryList>();
  ASSERT_NE(list, nullptr);
  int shown = 0;
  // Counts active entries and not Count alone, so an entry that exists but is hidden does not pass
  // for a listed weapon.
  for (std::size_t i = 0; i < list->Count(); ++i) shown += (*list)[i]->object().activeInHierarchy();
  EXPECT_EQ(shown, 2);
  Shot("hud-result");
  ExpectNoErrors();
}

// The windows of a run over a stage, in both languages: opaque panels, texts inside their boxes.
TEST_F(HudScene, InRunWindowsInEnglishAndRussian) {
  using EState = GameStateComponent::EState;
  // Each entry pairs the name used in the trace and the picture with the change that opens the
  // window. Three go through the game state, the result through the finish flag.
  struct Window {
    const char* name;
    std::function<void(Contexts&)> open;
  } windows[] = {
      {"pause", [](Contexts& s) { s.game->ReplaceGameState(EState::Pause); }},
      {"booster",
       [](Contexts& s) {
         // The offer is set before the state changes, so it is there when the booster window
         // opens.
         s.game->SetBoosterChoose(std::make_shared<std::vector<int>>(std::vector<int>{3, 1, 2}), 0);
         s.game->ReplaceGameState(EState::Booster);
       }},
      {"revive", [](Contexts& s) { s.game->ReplaceGameState(EState::Revive); }},
      {"result", [](Contexts& s) { s.game->isFinishGame(true); }},
  };
  for (const char* language : {"en", "ru"}) {
    for (const Window& window : windows) {
      SCOPED_TRACE(std::string(language) + " " + window.name);
      quarnel::locale::Localization::Shared().ChangeLanguage(std::string(language) == "en" ? "en-US"
                                                                                           : "ru-RU");
      // The load follows the language change, so the stage's texts are set up in that language,
      // and it clears the window left open by the previous round.
      ASSERT_TRUE(h.LoadScene("PlayScene"));
      h.Step(90);
      window.open(contexts());
      h.Step(std::string(window.name) == "result" ? 240 : 30);  // the result's reveal runs 2.8 s of real time
      Shot(std::string("hud-") + window.name + "-" + language);
    }
  }
  // The localization is shared by the whole process; later tests expect English.
  quarnel::locale::Localization::Shared().ChangeLanguage("en-US");
}

TEST_F(HudScene, TheCornerMinimapShowsTheFloorsAndThePlayerFromAbove) {
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  h.Step(30);
  quarnel::render::CameraComponent* minimap = nullptr;
  for (auto* camera : quarnel::Objects::FindAllOfType<quarnel::render::CameraComponent>())
    if (camera->object().name() == "MinimapCamera") minimap = camera;
  ASSERT_NE(minimap, nullptr) << "the minimap camera is on";
  // The mask must equal one single bit, so any further layer fails the check too: layer 8 would
  // give exactly 256.
  EXPECT_EQ(minimap->cullingMask, 1 << h.engine().layers().NameToLayer("Minimap"))
      << "it sees the minimap only";
  quarnel::ui::RawImage* shown = nullptr;
  for (auto* image : quarnel::Objects::FindAllOfType<quarnel::ui::RawImage>())
    if (image->object().name() == "Minimap") shown = image;
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->texture(), nullptr);
  EXPECT_EQ(minimap->camera().targetTexture.get(), shown->texture()) << "the HUD shows what the camera draws";
  EXPECT_FALSE(shown->raycastTarget()) << "touches go through to the sticks";

  const quarnel::Vector3 player = Player()->position()->Value();
  const quarnel::Vector3 above = minimap->object().transform().position();
  EXPECT_NEAR(above.x, player.x, 0.05f);
  // The camera hangs 20 units over the player and follows x and z without an offset.
  EXPECT_NEAR(above.y, player.y + 20, 0.05f);
  EXPECT_NEAR(above.z, player.z, 0.05f);
  EXPECT_FALSE(h.Logged(quarnel::LogType::Warning, "no minimap material"));
  ExpectNoErrors();
  // The checks above need no picture and have already run; from here on pixels are read.
  if (!drawn) GTEST_SKIP() << "no GL here: the minimap's picture was not looked at";

  // The marker in the middle, floors around it, the rest dark.
  const quarnel::render::Image map = quarnel::render::CaptureTexture(*shown->texture());
  ASSERT_GT(map.width, 0);
  // Sorts a pixel by its first three channels into marker, floor, dark or unknown. The ranges do
  // not overlap: (50, 220, 60) is 'm', (150, 100, 200) is 'f', (10, 10, 20) is 'd' and a grey of
  // (60, 60, 60) is '?', which counts for neither total.
  auto kind = [&](int x, int y) {
    const uint8_t* p = map.at(x, y);
    if (p[1] > 200 && p[0] < 100) return 'm';
    if (p[0] > 120 && p[2] > 160 && p[2] > p[0]) return 'f';
    if (p[0] < 40 && p[1] < 40 && p[2] < 40) return 'd';
    return '?';
  };
  EXPECT_EQ(kind(map.width / 2, map.height / 2), 'm');
  int floor = 0, dark = 0;
  for (int y = 0; y < map.height; y += 4)
    for (int x = 0; x < map.width; x += 4) {
      floor += kind(x, y) == 'f';
      dark += kind(x, y) == 'd';
    }
  // Every fourth pixel in both directions is looked at. A 256x256 map gives 64 * 64 = 4096
  // samples, so more than 409 must be floor and more than 204 dark.
  const int samples = (map.width / 4) * (map.height / 4);
  EXPECT_GT(floor, samples / 10);
  EXPECT_GT(dark, samples / 20);
}

}  // namespace
