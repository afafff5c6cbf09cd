#pragma once

namespace quarnel::levels {

// The behaviours of the developer scenes (TestGrid, DebugCreatingRooms, MatrixGener, PerlinNoiseCheck,
// TestNormals) with their fields.
void RegisterDevSceneTypes();

}  // namespace quarnel::levels
