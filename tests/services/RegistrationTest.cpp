/*
 * Two checks of the game's services. The first has RegisterServices fill a GameRegistry and builds
 * three members by name, none of which may still be a PendingSystem. The second puts a sign-in
 * button in an engine scene and drives it from a wrapper that runs on a simulated device, so
 * engine frames and device frames are stepped separately.
 */
#include "platform/backends/ServiceBackends.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/PendingSystem.h"
#include "runtime/core/Services.h"
#include "services/RegisterServices.h"
#include "services/ServicesButtons.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/EngineHarness.h"

TEST_F(ServicesTest, RegistrationReplacesTheThreePlaceholdersOfTheGlobalTree) {
  quarnel::backends::ServiceBackends::SetCurrent(std::make_unique<quarnel::backends::ServiceBackends>(
      quarnel::backends::ServiceBackends::PathsFor(folder.path())));
  GameRegistry registry;
  RegisterServices(registry);
  quarnel::testing::EngineHarness harness;
  Contexts contexts;
  Services services;
  services.engine = &harness.engine();
  for (const char* name : {"PlayServicesFeature", "NotificationsSystem", "AnalyticsFeature"}) {
    auto member = registry.Make(name, "services", contexts, services);
    EXPECT_EQ(dynamic_cast<PendingSystem*>(member.get()), nullptr) << name;
  }
  // The backends were made current for the whole process over this test's temporary folder, so
  // they are dropped before the folder goes.
  quarnel::backends::ServiceBackends::ResetCurrent();
}

TEST_F(ServicesTest, TheSignInButtonShowsTheStateAndToggles) {
  quarnel::testing::EngineHarness harness;
  Device device(folder.path(), folder.path() / "cloud");
  // The factory holds the local device by reference, so it is cleared at the end of the test,
  // before the device is destroyed.
  ServicesWrapper::SetWrapperFactory([&device] { return device.MakeWrapper(); });
  auto& wrapper = static_cast<PlatformServicesWrapper&>(ServicesWrapper::Instance().Wrapper());
  auto& object = quarnel::Objects::Create("SignIn");
  auto& login = quarnel::Objects::Create("Login", &object.transform());
  auto& logout = quarnel::Objects::Create("Logout", &object.transform());
  auto& button = object.AddComponent<PlayServicesButton>();
  button.login = &login;
  button.logout = &logout;
  harness.Step();
  device.Frame(wrapper, 2);
  EXPECT_FALSE(login.activeSelf());
  EXPECT_TRUE(logout.activeSelf());
  // No frame runs between this call and the checks: the button must switch its two objects within
  // Disconnect itself.
  wrapper.Disconnect();
  EXPECT_TRUE(login.activeSelf());
  EXPECT_FALSE(logout.activeSelf());
  quarnel::Objects::Destroy(object);
  harness.Step();
  wrapper.Connect();
  device.Frame(wrapper);  // the destroyed button no longer listens
  ServicesWrapper::SetWrapperFactory({});
}
