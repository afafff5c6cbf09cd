/*
 * Makes the developer scenes' behaviours known to the global type registry, tying each type and
 * its public settings to a name. Private working state, such as grids, textures and seeds, is not
 * registered.
 */
#include "levels/dev/RegisterDevScenes.h"

#include "levels/dev/DebugCreatingRooms.h"
#include "levels/dev/MatrixGener.h"
#include "levels/dev/PerlinNoiseCheck.h"
#include "levels/dev/TestGrid.h"
#include "levels/dev/TestNormals.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Label.h"

namespace quarnel::levels {

void RegisterDevSceneTypes() {
  auto& types = TypeRegistry::global();
  // The names are plain strings, separate from the C++ identifiers, so renaming a member leaves
  // its registered name as it was. The spelling choosenColor is part of that name.
  types.Register<TestGrid>("TestGrid")
      .Field("blankColor", &TestGrid::blankColor)
      .Field("blockColor", &TestGrid::blockColor)
      .Field("choosenColor", &TestGrid::choosenColor)
      .Field("fullColor", &TestGrid::fullColor)
      .Field("redColor", &TestGrid::redColor)
      .Field("greenColor", &TestGrid::greenColor)
      .Field("goCellText", &TestGrid::goCellText)
      .Field("filter", &TestGrid::filter);
  types.Register<DebugCreatingRooms>("DebugCreatingRooms")
      .Field("rooms", &DebugCreatingRooms::rooms)
      .Field("renderers", &DebugCreatingRooms::renderers)
      .Field("scale", &DebugCreatingRooms::scale);
  types.Register<MatrixGener>("MatrixGener").Field("instance", &MatrixGener::instance);
  // z is registered as the starting depth; the behaviour's Update moves it on from there.
  types.Register<PerlinNoiseCheck>("PerlinNoiseCheck")
      .Field("target", &PerlinNoiseCheck::target)
      .Field("z", &PerlinNoiseCheck::z)
      .Field("speed", &PerlinNoiseCheck::speed);
  types.Register<TestNormals>("TestNormals")
      .Field("line", &TestNormals::line)
      .Field("length", &TestNormals::length)
      .Field("turnSpeed", &TestNormals::turnSpeed);
}

}  // namespace quarnel::levels
