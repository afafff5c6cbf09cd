/*
 * Checks when the dialog for a cloud copy appears and what its two answers do, with a fake cloud
 * that counts accepts and declines. A test sets the cloud progress and the main menu state in
 * either order, steps the trees and looks the dialog up by name. The offer sits in the fake and
 * still matters after the progress is set, so dropping it before the menu shows changes the
 * outcome. The constructor installs the fake before the features are added, and the destructor
 * takes it out again.
 */
#include <memory>
#include <optional>
#include <string>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/cloud/CloudSaveSystems.h"
#include "meta/cloud/GUICloudSave.h"
#include "meta/economy/EconomyServices.h"
#include "meta/windows/WindowSystems.h"
#include "platform/engine/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/SourceDir.h"

using quarnel::Objects;
using quarnel::testing::ReadSourceFile;
using ECrossmenuState = CrossmenuControllerTypes::ECrossmenuState;

namespace {

// Accepting only counts, while declining also drops the offer, so LoadedCloudCopy returns nothing
// after a decline.
struct FakeCloud final : ICloudSave {
  std::optional<CloudOffer> offer;
  int accepted = 0;
  int declined = 0;
  void SaveGameData() override {}
  std::optional<CloudOffer> LoadedCloudCopy() override { return offer; }
  void AcceptCloudCopy(Contexts& /*contexts*/) override { ++accepted; }
  void DeclineCloudCopy() override {
    ++declined;
    offer.reset();
  }
};

// The Global tree's dialog feature and window features, the shipped dialog resource, a cloud copy.
class CloudSaveDialogTest : public MetaFixture {
 protected:
  CloudSaveDialogTest() {
    // The dialog resource and its icons have to be in the test's content before a step can build
    // the dialog from them.
    for (const char* file : {"CloudSave.json", "GUI/Icons/Coins.png", "GUI/Icons/Crystals.png"})
      h.WriteContent(file, ReadSourceFile(std::string("content/") + file));
    EconomyServices::Install(static_cast<ICloudSave*>(&cloud));
    // Three different numbers, so a label filled from the wrong field fails: 120 coins, 4
    // crystals, level 8.
    cloud.offer = CloudOffer{120, 4, 8};
    global_->Add(std::make_shared<GUICloudSaveFeature>(contexts()));
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    RunTrees();
    Step();
  }
  // The fake is a member and dies with the fixture, so the service must not keep pointing to it.
  ~CloudSaveDialogTest() override { EconomyServices::Install(static_cast<ICloudSave*>(nullptr)); }

  // The fixture does not set this state itself, so a test decides when the menu becomes visible.
  void ShowMenu() { ui().ReplaceCrossmenuState(ECrossmenuState::MainMenu); }
  // The dialog once it was made; never makes it.
  GUICloudSave* Dialog() {
    // Looked up afresh on each call, because the dialog object does not exist until an offer is
    // shown.
    quarnel::SceneObject* object = Objects::Find("CloudSave");
    return object ? object->GetComponentInChildren<GUICloudSave>(true) : nullptr;
  }
  // The menu is already showing when the progress is set, so a single Step is enough to get the
  // dialog.
  GUICloudSave& Offered() {
    ShowMenu();
    global().ReplaceCloudProgress(1);
    Step();
    GUICloudSave* dialog = Dialog();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  FakeCloud cloud;
};

}  // namespace

TEST_F(CloudSaveDialogTest, ABetterCopyOpensTheDialogWithItsCoinsCrystalsAndLevel) {
  GUICloudSave& dialog = Offered();
  EXPECT_TRUE(dialog.object().activeInHierarchy());
  // Stops the test here if a label is not wired, before the lines below dereference it.
  ASSERT_TRUE(dialog.goldTxt && dialog.premTxt && dialog.levelTxt);
  EXPECT_EQ(dialog.goldTxt->text(), "120");
  EXPECT_EQ(dialog.premTxt->text(), "4");
  EXPECT_EQ(dialog.levelTxt->text(), "8");
  EXPECT_EQ(GUICloudSave::Instance(), &dialog) << "one dialog per scene";
}

TEST_F(CloudSaveDialogTest, TakingTheCopyAppliesItAndReloadsTheMenu) {
  GUICloudSave& dialog = Offered();
  dialog.yesBtn->Click();
  Step();
  EXPECT_EQ(cloud.accepted, 1);
  EXPECT_EQ(cloud.declined, 0);
  ASSERT_TRUE(global().hasLoadedScene());
  EXPECT_EQ(global().loadedScene()->level, "MainMenu");
  EXPECT_EQ(global().loadedScene()->typeScene, LoadedSceneComponent::ETypeScene::Loading);
}

TEST_F(CloudSaveDialogTest, DecliningClosesTheDialogAndDropsTheCopy) {
  GUICloudSave& dialog = Offered();
  dialog.noBtn->Click();
  Step();
  EXPECT_EQ(cloud.declined, 1);
  EXPECT_EQ(cloud.accepted, 0);
  EXPECT_FALSE(dialog.object().activeSelf());
  EXPECT_EQ(dialog.mainEntity(), nullptr) << "the dialog's entity goes with it";
  EXPECT_FALSE(global().hasLoadedScene()) << "the menu stays as it is";
}

TEST_F(CloudSaveDialogTest, ACopyFoundDuringARunIsOfferedOnlyWhenTheMenuIsBack) {
  global().ReplaceCloudProgress(1);  // no menu scene: a run is on
  // Five steps without a menu show that the request waits. It is not set again below, so the
  // dialog that opens later comes from this same request.
  Step(5);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(cloud.accepted + cloud.declined, 0);
  ShowMenu();
  Step();
  GUICloudSave* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->object().activeInHierarchy());
  EXPECT_EQ(dialog->levelTxt->text(), "8");
}

TEST_F(CloudSaveDialogTest, NoDialogWhenTheCopyWasDroppedBeforeTheMenuShowed) {
  global().ReplaceCloudProgress(1);
  cloud.offer.reset();
  ShowMenu();
  // One step more than the dialog needs in the other tests, so a dialog that came late would be
  // noticed too.
  Step(2);
  EXPECT_EQ(Dialog(), nullptr);
}
