/*
 * Drives the cloud copy from the player's side: the two answers to the offer dialog, and the write
 * at the end of a run. The fixture lets another device commit a level 8 copy, then runs the
 * service, dialog and window features as one tree over the shared Contexts until the offer is
 * open. A click is followed by a frame before the results are checked in the global context, the
 * wrapper and the commit count. The last test does without the tree and reaches the wrapper
 * through the process-wide registry.
 */
#include <memory>
#include <string>

#include "data/Feature.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "levels/StageFlowSystems.h"
#include "meta/MetaTypes.h"
#include "meta/cloud/CloudSaveSystems.h"
#include "meta/cloud/GUICloudSave.h"
#include "meta/windows/WindowSystems.h"
#include "platform/anim/AnimTypes.h"
#include "platform/engine/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTypes.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "services/PlayServicesSystems.h"
#include "services/RegisterGame.h"
#include "services/RegisterServices.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

using ECrossmenuState = CrossmenuControllerTypes::ECrossmenuState;

// A device that played further wrote its copy to the shared cloud folder; this device, at level 3 in the
// menu, runs the services and the dialog in its Global tree over the game's shared entity world.
class CloudDialogFlow : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    for (const char* file : {"CloudSave.json", "GUI/Icons/Coins.png", "GUI/Icons/Crystals.png"})
      harness.WriteContent(file, quarnel::testing::ReadSourceFile(std::string("content/") + file));
    // The types are registered before the tree runs, so that the components named in
    // CloudSave.json are known when the dialog is built.
    quarnel::ui::RegisterUiTypes();
    quarnel::RegisterAnimTypes();
    RegisterMetaTypes();
    // The copy must lie in the folder before this device's services start, because their first
    // frames already read it.
    WriteBetterCopy();

    // The world is one instance for the whole process, so entities of an earlier test would still
    // be in it without this.
    world.Reset();
    world.global->SetLevel(3, 0);
    world.global->SetMoney(10);
    world.ui->SetCrossmenuState(ECrossmenuState::MainMenu);
    device.world = &world;
    device.save.GameProgress.level = 3;
    // The factory captures the fixture, so TearDown has to put an empty one in its place before
    // the fixture is gone.
    ServicesWrapper::SetWrapperFactory([this] { return device.MakeWrapper(); });
    RegisterServices(registry);  // installs the dialog's side of the cloud copy
    services.engine = &harness.engine();
    tree.Add(std::make_shared<PlayServicesFeature>(world, services));
    tree.Add(std::make_shared<GUICloudSaveFeature>(world));
    tree.Add(std::make_shared<WindowsFeature>(world));
    tree.Initialize();
    // Long enough for signing in, opening, reading and showing the dialog, so each test begins
    // with the offer on screen.
    Frame(6);
  }
  void TearDown() override {
    // Comes before the reset so that emptying the world does not feed the reactive systems.
    tree.DeactivateReactiveSystems();
    world.Reset();
    ServicesWrapper::SetWrapperFactory({});
    ServicesTest::TearDown();
  }

  // Takes the full way through a wrapper. The first four frames let the read of the still empty
  // folder be answered; a write asked for before that would be held back.
  void WriteBetterCopy() {
    Device other(folder.path() / "other", cloud());
    auto& progress = other.save.GameProgress;
    progress.level = 8;
    progress.money = 120;
    progress.prem = 4;
    *progress.charListOpen = {true, true};
    *progress.equiped = {0, 0};
    SaveController::WeaponObj weapon;
    weapon.id = 3;
    weapon.level = 2;
    progress.allWeapons->push_back(weapon);
    auto wrapper = other.MakeWrapper();
    wrapper->InitServices();
    wrapper->LoadSaves();
    other.Frame(*wrapper, 4);
    wrapper->SaveGameData();
    other.Frame(*wrapper, 2);
  }

  // The game's frame: the Global tree, its cleanup, the engine frame, then the service's answers and its
  // end of frame.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      tree.Execute();
      tree.Cleanup();
      harness.Step();
      // Last in the frame, so what the service answers here is seen by the tree in its next pass.
      device.Frame(wrapper());
    }
  }

  PlatformServicesWrapper& wrapper() {
    // The cast is not checked at run time; it holds because the factory set in SetUp makes this
    // type.
    return static_cast<PlatformServicesWrapper&>(ServicesWrapper::Instance().Wrapper());
  }
  std::filesystem::path cloud() const { return folder.path() / "cloud"; }
  GUICloudSave* Dialog() {
    // Null as long as no object of that name exists, which is why the tests assert the result
    // before using it.
    quarnel::SceneObject* object = quarnel::Objects::Find("CloudSave");
    return object ? object->GetComponentInChildren<GUICloudSave>(true) : nullptr;
  }

  quarnel::testing::EngineHarness harness;
  Services services;
  WeaponCatalogue weapons;
  Contexts& world = Contexts::sharedInstance();
  Device device{folder.path() / "device", folder.path() / "cloud"};
  GameRegistry registry;
  // Declared last and so destroyed first, while the services and the engine its features work with
  // still exist.
  Feature tree;
};

}  // namespace

TEST_F(CloudDialogFlow, TakingTheCopyRebuildsTheWeaponsReloadsTheMenuAndStopsCloudWrites) {
  GUICloudSave* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->object().activeInHierarchy());
  EXPECT_EQ(dialog->levelTxt->text(), "8");
  EXPECT_EQ(dialog->goldTxt->text(), "120");
  EXPECT_EQ(dialog->premTxt->text(), "4");

  dialog->yesBtn->Click();
  Frame();
  GlobalContext& global = *world.global;
  EXPECT_EQ(global.level()->value, 8);
  EXPECT_EQ(global.money()->Value(), 120);
  EXPECT_EQ(global.premium()->Value(), 4);
  ASSERT_TRUE(global.hasWeaponsEquip());
  const auto& heroes = *global.weaponsEquip()->chars;
  ASSERT_EQ(heroes.size(), 2u);
  ASSERT_TRUE(heroes[1]->weapons.contains(0));
  EXPECT_EQ(heroes[1]->weapons.at(0).id, 3);
  EXPECT_EQ(heroes[1]->weapons.at(0).level, 2);
  EXPECT_TRUE(heroes[1]->opened);
  ASSERT_TRUE(global.hasLoadedScene());
  // Only the request for the scene is checked. Loading the menu again is what lets it start from
  // the values just taken over.
  EXPECT_EQ(global.loadedScene()->level, "MainMenu");

  wrapper().SaveGameData();
  Frame(2);
  EXPECT_EQ(device.games.script().CallCount("commit"), 0) << "no cloud write until the next start";
}

TEST_F(CloudDialogFlow, DecliningKeepsTheDeviceProgressAndTheNextWriteReplacesTheCloudCopy) {
  GUICloudSave* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->noBtn->Click();
  Frame(2);
  EXPECT_FALSE(dialog->object().activeSelf());
  EXPECT_FALSE(wrapper().hasCloud);
  EXPECT_FALSE(wrapper().LoadedCloudProgress);
  EXPECT_EQ(world.global->level()->value, 3);
  EXPECT_EQ(world.global->money()->Value(), 10);
  EXPECT_FALSE(world.global->hasLoadedScene());

  // Declining left the level 8 copy in the cloud. It is this write that replaces it, although
  // level 3 is lower.
  wrapper().SaveGameData();
  Frame(2);
  EXPECT_EQ(device.games.script().CallCount("commit"), 1);
  EXPECT_NE(StoredCloudCopy(device).find("<level>3</level>"), std::string::npos);
}

TEST_F(ServicesTest, TheEndOfARunWritesTheCloudCopyThroughTheRegistryHook) {
  quarnel::testing::EngineHarness harness;
  Device device(folder.path(), folder.path() / "cloud");
  // Captures a local of this test, so the factory is cleared again on the last line.
  ServicesWrapper::SetWrapperFactory([&device] { return device.MakeWrapper(); });
  RegisterGame();  // the process-wide registry takes each area's members once
  auto& wrapper = static_cast<PlatformServicesWrapper&>(ServicesWrapper::Instance().Wrapper());
  ServicesWrapper::Instance().LoadSaves({});
  device.Frame(wrapper, 4);
  ASSERT_TRUE(wrapper.cloudChecked());
  // With no commit so far, the one counted below can only come from the end of the run.
  ASSERT_EQ(device.games.script().CallCount("commit"), 0);

  device.save.GameProgress.level = 6;
  // The system is given nothing but the contexts, so a commit shows that it found the wrapper
  // through the hook RegisterGame installed.
  quarnel::levels::EndOfGameSystem endOfGame(device.contexts);
  device.contexts.game->isEndOfGame(true);
  endOfGame.Execute();
  device.Frame(wrapper, 2);
  EXPECT_EQ(device.games.script().CallCount("commit"), 1);
  EXPECT_NE(StoredCloudCopy(device).find("<level>6</level>"), std::string::npos);

  ServicesWrapper::SetWrapperFactory({});
}
