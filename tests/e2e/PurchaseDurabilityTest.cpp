// A purchase and what it buys reach the stored preferences file together, in the whole game: a kill at
// any frame after the purchase finds both or neither on the file, and a quit at any frame finds both.
// The end of a run is on the file before its result shows.
// The file is read by a new store opened over it, as the next start of the game would read it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/economy/EBuyType.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/PauseWindow.h"
#include "meta/level/Experience.h"
#include "meta/level/LevelUpRules.h"
#include "meta/windows/GUIWindowBase.h"
#include "platform/engine/Json.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "runtime/save/SaveController.h"
#include "tests/e2e/support/GameSession.h"

namespace quarnel::e2e {
namespace {

constexpr int kCoins = 5000;
constexpr int kCrystals = 500;
constexpr int kLastOffset = 10;

// What the file holds of the progress that a purchase changes.
struct Stored {
  int money = 0;
  int prem = 0;
  std::size_t weapons = 0;
  bool secondHeroOpen = false;
  int experience = 0;  // counted from level 1
};

Stored ReadFile(GameSession& session) {
  const Preferences file(session.engine().preferences().file());
  const Json json =
      Json::parse(file.GetString(SaveController::KeyOf<SaveController::Progress>("GameProgress")));
  const Json& open = json.at("charListOpen");
  int experience = json.at("exp").get<int>();
  for (int level = 1; level < json.at("level").get<int>(); ++level)
    experience += Experience::GetNeedLevelExp(level);
  return {json.at("money").get<int>(), json.at("prem").get<int>(), json.at("allWeapons").size(),
          open.size() > 1 && open[1].get<bool>(), experience};
}

struct Purchase {
  const char* name;
  EBuyType type;
  int value;
  ShopPrice price;
  // The file holds the payment and what it bought (before: the file before the purchase).
  std::function<bool(const Stored& before, const Stored& now)> both;
};

const std::vector<Purchase>& Purchases() {
  static const std::vector<Purchase> purchases = {
      // The iron chest: 40 crystals for 300..800 coins and 2..5 weapons, its weapons a pass after its coins.
      {"chest",
       EBuyType::LootBox,
       1,
       {"40", EShopCurrency::Prem},
       [](const Stored& b, const Stored& n) {
         return n.prem == b.prem - 40 && n.money >= b.money + 300 && n.weapons >= b.weapons + 2;
       }},
      {"weapon",
       EBuyType::Weapon,
       1,
       {"100", EShopCurrency::Coins},
       [](const Stored& b, const Stored& n) {
         return n.money == b.money - 100 && n.weapons == b.weapons + 1;
       }},
      {"crystal pack",
       EBuyType::Prem,
       50,
       {"100", EShopCurrency::Coins},
       [](const Stored& b, const Stored& n) { return n.money == b.money - 100 && n.prem == b.prem + 50; }},
      {"hero",
       EBuyType::Hero,
       1,
       {"0", EShopCurrency::Coins},
       [](const Stored& b, const Stored& n) {
         return n.secondHeroOpen && (n.money < b.money || n.prem < b.prem);
       }},
  };
  return purchases;
}

bool Neither(const Stored& before, const Stored& now) {
  return now.money == before.money && now.prem == before.prem && now.weapons == before.weapons &&
         now.secondHeroOpen == before.secondHeroOpen;
}

std::string Describe(const Stored& s) {
  return "coins " + std::to_string(s.money) + ", crystals " + std::to_string(s.prem) + ", weapons " +
         std::to_string(s.weapons) + (s.secondHeroOpen ? ", second hero open" : "");
}

// The menu with a stocked purse, the file holding it, and a purchase asked for and carried out (paid) in
// the frame that follows; the offsets count from the end of that frame.
class PurchaseDurability : public ::testing::TestWithParam<Purchase> {
 protected:
  Stored OpenMenuAndBuy(GameSession& session) {
    EXPECT_TRUE(session.OpenMenu());
    GlobalContext& global = *Contexts::sharedInstance().global;
    global.ReplaceMoney(kCoins);
    global.ReplacePremium(kCrystals);
    session.harness().Step(4);
    SaveController::SaveAndFlush();
    const Stored before = ReadFile(session);
    EXPECT_EQ(before.money, kCoins);
    EXPECT_FALSE(before.secondHeroOpen);
    const Purchase& purchase = GetParam();
    global.ReplaceBuy(static_cast<int>(purchase.type), purchase.value, purchase.price, {});
    session.harness().Step();
    return before;
  }
};

TEST_P(PurchaseDurability, AKillAtAnyFrameFindsBothOrNeitherOnTheFile) {
  GameSession session;
  const Stored before = OpenMenuAndBuy(session);
  bool landed = false;
  for (int offset = 0; offset <= kLastOffset; ++offset) {
    if (offset > 0) session.harness().Step();
    const Stored now = ReadFile(session);
    const bool both = GetParam().both(before, now);
    EXPECT_TRUE(both || (!landed && Neither(before, now)))
        << "frame " << offset << " after the purchase: " << Describe(now) << " (before: " << Describe(before)
        << ")";
    landed = landed || both;
  }
  EXPECT_TRUE(landed) << "the purchase never reached the file";
}

TEST_P(PurchaseDurability, AQuitAtAnyFrameKeepsThePaymentAndWhatItBought) {
  for (int offset = 0; offset <= kLastOffset; ++offset) {
    GameSession session;
    const Stored before = OpenMenuAndBuy(session);
    session.harness().Step(offset);
    session.harness().Quit();
    const Stored now = ReadFile(session);
    EXPECT_TRUE(GetParam().both(before, now))
        << "quit " << offset << " frames after the purchase: " << Describe(now)
        << " (before: " << Describe(before) << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseDurability, ::testing::ValuesIn(Purchases()),
                         [](const ::testing::TestParamInfo<Purchase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// A level-up point spent on a bonus reaches the file without a quit, as a purchase does.
TEST(LevelBonusDurability, ASpentPointReachesTheFileWithinFrames) {
  GameSession session;
  ASSERT_TRUE(session.OpenMenu());
  GlobalContext& global = *Contexts::sharedInstance().global;
  global.ReplaceLevel(3, 0);  // a point to spend: the next offer is made
  session.harness().Step(4);
  SaveController::SaveAndFlush();
  const auto storedLevelUps = [&] {
    const Preferences file(session.engine().preferences().file());
    return Json::parse(file.GetString(SaveController::KeyOf<SaveController::LevelProgress>("LvlProgress")))
        .at("upgradeLvl")
        .get<int>();
  };
  const int before = storedLevelUps();
  ASSERT_TRUE(global.hasLevelStats());
  const std::vector<int> offered = LevelUpRules::OfferIds(global.levelStats()->setUpgrades);
  ASSERT_FALSE(offered.empty());
  global.CreateEntity()->AddUpgrade(offered.front());
  int frames = 0;
  while (storedLevelUps() == before && frames < kLastOffset) {
    session.harness().Step();
    ++frames;
  }
  EXPECT_EQ(storedLevelUps(), before + 1) << "after " << frames << " frames";
}

// From the end of a run until its result window is open, at every frame: once the window shows, the file
// holds the run's takings, so that a kill while it shows keeps them. The window opens within a few frames.
TEST(RunEndDurability, TheResultShowsOnlyOnceTheRunsTakingsAreOnTheFile) {
  struct Ending {
    const char* name;
    std::function<void(GameSession&, Contexts&)> end;
  };
  const Ending endings[] = {
      // Death, the finish button after the boss: the flag is set between frames.
      {"death, finish, boss", [](GameSession&, Contexts& contexts) { contexts.game->isFinishGame(true); }},
      {"exit from the pause window",
       [](GameSession& session, Contexts& contexts) {
         contexts.game->ReplaceGameState(GameStateComponent::EState::Pause);
         session.harness().Step(2);
         auto* pause = dynamic_cast<GUIPauseWindow*>(contexts.ui->canvas()->obj->pauseGo);
         ASSERT_NE(pause, nullptr);
         ASSERT_NE(pause->exitBtn, nullptr);
         pause->exitBtn->Click();
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    GameSession session;
    ASSERT_TRUE(session.OpenMenu());
    ASSERT_TRUE(session.harness().LoadScene("PlayScene"));
    Contexts& contexts = Contexts::sharedInstance();
    for (int frame = 0; frame < 120 && !(contexts.global->isLoaded() && contexts.ui->hasCanvas()); ++frame)
      session.harness().Step();
    ASSERT_TRUE(contexts.global->isLoaded() && contexts.ui->hasCanvas());
    session.harness().Step(4);
    GUIWindowBase* result = contexts.ui->canvas()->obj->finishWindow;
    ASSERT_NE(result, nullptr);
    SaveController::SaveAndFlush();
    const Stored before = ReadFile(session);

    const auto found = SCRWeapons::Instance().WeaponsRare(1, -1);
    ASSERT_FALSE(found.empty());
    SaveControllerRecords::WeaponObj weapon;
    weapon.id = found[0]->id;
    contexts.totalGame->ReplaceAllRewards(
        37, 2, std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(1, weapon));
    contexts.totalGame->ReplaceCollectedExp(615);
    const auto holdsTheRun = [&](const Stored& now) {
      return now.money == before.money + 37 && now.prem == before.prem + 2 &&
             now.experience == before.experience + 615 && now.weapons == before.weapons + 1;
    };
    ending.end(session, contexts);

    constexpr int kFrames = 12;
    int onFile = -1, opened = -1;
    for (int frame = 0; frame < kFrames && opened < 0; ++frame) {
      session.harness().Step();
      const Stored now = ReadFile(session);
      if (onFile < 0 && holdsTheRun(now)) onFile = frame;
      if (!result->object().activeSelf()) continue;
      opened = frame;
      EXPECT_TRUE(holdsTheRun(now)) << "the result shows at frame " << frame << " while the file holds "
                                    << Describe(now) << ", experience " << now.experience
                                    << " (before: " << Describe(before) << ", experience "
                                    << before.experience << ")";
    }
    ASSERT_GE(opened, 0) << "the result window did not open within " << kFrames << " frames";
    EXPECT_LE(opened, onFile + 1) << "it opens in the frame after the write";
  }
}

}  // namespace
}  // namespace quarnel::e2e
