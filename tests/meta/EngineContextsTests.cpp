#include "data/EngineContexts.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/menu/DisplayFields.h"
#include "meta/menu/MenuControls.h"
#include "platform/engine/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/meta/MetaFixture.h"

using quarnel::Objects;
using State = CrossmenuControllerTypes::ECrossmenuState;

class EngineContextsTest : public MetaFixture {
 protected:
  // The engine lets go of `own` before it is destroyed, also when the test stops early.
  void TearDown() override { AttachContexts(h.engine(), Contexts::sharedInstance()); }

  Contexts own;
};

// Scene components act on the contexts of their own object's engine: a second game state attached to an
// engine sees the clicks, and the shared root, which another engine may be using, stays untouched.
TEST_F(EngineContextsTest, ComponentsActOnTheirOwnEnginesContexts) {
  AttachContexts(h.engine(), own);
  ASSERT_EQ(&ContextsOf(h.engine()), &own);

  auto& page = Objects::Create("Page").AddComponent<quarnel::ui::Button>();
  auto& changer = page.object().AddComponent<GUICrossmenuChanger>();
  changer.btn = &page;
  changer.state = State::Shop;
  auto& stage = Objects::Create("Stage").AddComponent<quarnel::ui::Button>();
  stage.object().AddComponent<ClickStage>().stageDelta = 2;
  Step();
  page.Click();
  stage.Click();
  Step();

  ASSERT_TRUE(own.ui->hasCrossmenuState());
  EXPECT_EQ(own.ui->crossmenuState()->state, State::Shop);
  ASSERT_TRUE(own.global->hasDifficult());
  EXPECT_EQ(own.global->difficult()->difficulty, 2);
  EXPECT_FALSE(contexts().ui->hasCrossmenuState()) << "the shared root was written";
  EXPECT_FALSE(contexts().global->hasDifficult()) << "the shared root was written";

  // A display field started now reads the stage from the same contexts.
  auto& stageText = Objects::Create("StageText").AddComponent<quarnel::ui::Label>();
  stageText.object().AddComponent<GUIStageField>().txt = &stageText;
  Step();
  EXPECT_EQ(stageText.text(), "3");

  // A new engine starts without the old one's attachment: it reads the shared root until given its own.
  Objects::Destroy(page.object());
  Objects::Destroy(stage.object());
  Objects::Destroy(stageText.object());
  h.RestartEngine();
  EXPECT_EQ(&ContextsOf(h.engine()), &Contexts::sharedInstance());
}
